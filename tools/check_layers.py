#!/usr/bin/env python3
"""Fails when a file under src/ includes from a folder that its layer may not reach.

A folder includes only from rows above its own, and from its own row only where its CMake
links (followed transitively) say so. The rows are those of docs/architecture.md.
"""
import re
import sys
from pathlib import Path

ROWS = [
    ["generic"],
    ["platform"],
    ["framework"],
    ["engine", "localization", "battle_engine", "backend_sdk"],
    ["config"],
    ["model", "model/*", "idle_builder"],
    ["local_server", "local_server/*"],
    ["net"],
    ["core", "gui"],
    ["ui"],
    ["features/*", "onboarding", "devtools"],
    ["app"],
]

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
LINKS = re.compile(r"orvik_library\s*\((.*?)\)", re.S)


def folder_of(path: Path) -> str | None:
    parts = path.relative_to(SRC).parts
    if len(parts) < 2:
        return None
    if parts[0] == "features":
        return "/".join(parts[:2]) if len(parts) > 2 else None
    # A subfolder with a CMakeLists.txt of its own is a library of its own.
    if len(parts) > 2 and (SRC / parts[0] / parts[1] / "CMakeLists.txt").is_file():
        return "/".join(parts[:2])
    return parts[0]


def row_of(folder: str) -> int | None:
    for index, row in enumerate(ROWS):
        for name in row:
            if name == folder or (name.endswith("/*") and folder.startswith(name[:-1])):
                return index
    return None


def declared_links() -> dict[str, set[str]]:
    links = {}
    folders = {str(c.parent.relative_to(SRC)) for c in SRC.rglob("CMakeLists.txt")}
    by_target = {folder.replace("/", "_"): folder for folder in folders}
    for cmake in SRC.rglob("CMakeLists.txt"):
        folder = str(cmake.parent.relative_to(SRC))
        names = set()
        for match in LINKS.finditer(cmake.read_text()):
            for word in match.group(1).split():
                if word not in ("DEPENDS", "PRIVATE"):
                    names.add(by_target.get(word, word))
        links[folder] = names
    closed = {}

    def close(folder, seen):
        if folder in closed:
            return closed[folder]
        result = set()
        for name in links.get(folder, ()):
            if name in seen:
                continue
            result.add(name)
            result |= close(name, seen | {name})
        closed[folder] = result
        return result

    for folder in links:
        close(folder, {folder})
    return closed


def main() -> int:
    links = declared_links()
    failures = []
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc") or not path.is_file():
            continue
        own = folder_of(path)
        if own is None:
            continue
        own_row = row_of(own)
        if own_row is None:
            failures.append(f"{path.relative_to(ROOT)}: folder '{own}' has no layer")
            continue
        text = path.read_text(errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            if (path.parent / target).exists() and not (SRC / target).exists():
                continue
            target_folder = folder_of(SRC / target)
            if target_folder is None or target_folder == own:
                continue
            target_row = row_of(target_folder)
            line = text.count("\n", 0, match.start()) + 1
            where = f"{path.relative_to(ROOT)}:{line}"
            if target_row is None:
                failures.append(f"{where}: includes '{target}' from an unknown folder")
            elif target_row > own_row:
                failures.append(f"{where}: '{own}' may not include '{target}' from the higher '{target_folder}'")
            elif target_row == own_row and target_folder not in links.get(own, set()):
                failures.append(f"{where}: '{own}' includes '{target}' but does not link '{target_folder}'")
    for failure in failures:
        print(failure)
    if failures:
        print(f"layers: {len(failures)} include(s) break the layer rule")
        return 1
    print("layers: every include keeps the layer rule")
    return 0


if __name__ == "__main__":
    sys.exit(main())
