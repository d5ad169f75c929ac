#!/usr/bin/env python3
"""Fails for every text key that the code or a layout names and its text table lacks.

A key with no line in its table formats as an empty string, so the caption it names stands empty
on screen and nothing else reports it. The game's texts are content/texts/english.csv; the
onboarding games and the loader, which run before the game's texts are loaded, read theirs from
the small table (content/Configs/Localization/small_localization.csv): the keys given to
SmallLocalization::Shared().Get or Small, and those named in SMALL_SOURCES below. A file that
includes the small table may name keys of either. The shipped tables' keys are held by the config
tests; this check holds the keys named literally:
- in src/, as the first argument of a call that localises a key (Localization::Shared().Get and
  GetOrKey, Localized, LocalizedOr, Localize, LocalizeCount, LocalizeAndReplaceTags, TextKey,
  SetKey, GetTextByKey, texts::Get, Text), or of any other call where it has a key's shape;
- in content/**/*.xml, in the attributes that hold a text key (key, keyOn, keyOff, nameKey,
  ResultLocKey, RealmLocKey).
A key built at run time (a prefix joined to an id, as "GLOBAL_" + locale, a key read from a table
or a reply) is out of its reach; a literal followed by + is taken for such a prefix and skipped. So
is a key given as a later argument of a helper of our own (addCondition(config, races, "KEY", ...)).
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TEXTS = ROOT / "content" / "texts" / "english.csv"
SMALL_TEXTS = ROOT / "content" / "Configs" / "Localization" / "small_localization.csv"
# Where the keys are the small table's: the onboarding games, and the resource loader and updater,
# whose texts the small table gives.
SMALL_SOURCES = (
    ROOT / "src" / "onboarding",
    ROOT / "content" / "onboarding",
    ROOT / "src" / "app" / "content" / "resource_loader.cpp",
    ROOT / "src" / "app" / "update",
    ROOT / "src" / "ui" / "loader",
    ROOT / "src" / "ui" / "screens" / "update_game_view.cpp",
)
# Where a key may be either table's: the start's popups read the game's texts once they are
# loaded, and the small table's before.
EITHER_SOURCES = (ROOT / "src" / "ui" / "client" / "networking_helper.cpp",)
SMALL_INCLUDE = '#include "localization/small_localization.h"'

# A text key as the table writes them: capitals, digits and underscores.
KEY = r"[A-Z][A-Z0-9_]*"
CALLS = (
    r"\b(?:Small)?Localization(?:::Shared\(\)\.|->)(?:Get|GetOrKey)",
    r"\bLocalized",
    r"\bLocalizedOr",
    r"\bLocalize",
    r"\bLocalizeCount",
    r"\bLocalizeAndReplaceTags",
    r"\bTextKey",
    r"\bSetKey",
    r"\bGetTextByKey",
    r"\btexts::Get",
)
CALL = re.compile(r"(?:" + "|".join(CALLS) + r")\(")
# Any other call given a key-shaped literal (two words or more) first: the screens' own lookup
# helpers (Lookup, Small, add, Format, ShowMessage and the like). The calls listed here take names
# of another kind in that shape: environment variables, folders, texture formats.
ANY_CALL = re.compile(r"\b([A-Za-z_][\w:]*)\(\s*\"(" + KEY + r"_[A-Z0-9_]*[A-Z0-9])\"(?!\s*\+)")
NOT_TEXT_CALLS = {"std::getenv", "getenv", "XdgFolder", "StepSeconds", "has", "std::string"}
# The local server keeps no texts: the codes it answers with are the client's to put into words.
NO_TEXTS = (ROOT / "src" / "local_server",)
# Text("KEY"): the loaders' and popups' own lookups, which take the key alone (Text(label, value)
# and Text(json, field, fallback) are other calls of that name).
TEXT_CALL = re.compile(r"\bText\(\s*\"(" + KEY + r")\"\s*\)")
# A key literal in a call's arguments, as a choice between two keys ("A" or cond ? "A" : "B"); one
# followed by + is a prefix of a key built at run time.
LITERAL = re.compile(r"\"(" + KEY + r"[A-Z0-9])\"(?!\s*\+)")
# A key kept in a name first and localised through it: a constant of the file or its header
# (ClosedInfoKey = "POPUP_RECYCLE_CLOSE_INFO", then texts::Get(ClosedInfoKey, ...)), a local
# key = "..." passed on, or the keys a ...LocalizationKey() or ...TextKey() function returns by
# case (a warning key that is shown only where its table holds it is none of these).
CONSTANT = re.compile(r"\b(\w+)\s*(?:=|\{)\s*\"(" + KEY + r"[A-Z0-9])\"\s*[;}]")
NAME = re.compile(r"\s*(?:\w+::)*(\w+)\s*")
LOCAL_KEY = re.compile(r"\bkey\s*=\s*\"(" + KEY + r"[A-Z0-9])\"\s*;")
KEY_FUNCTION = re.compile(r"\b\w*(?:Localization|Text)Keys?\([^;{)]*\)\s*(?:const\s*)?\{")
ATTRIBUTE = re.compile(r"\b(?:key|keyOn|keyOff|nameKey|ResultLocKey|RealmLocKey)=\"(" + KEY + r")\"")


def arguments(text: str, start: int) -> str:
    """The text of a call's arguments, from just after its opening parenthesis to its closing one."""
    depth, index = 1, start
    while index < len(text) and depth:
        char = text[index]
        if char == '"':
            index = text.find('"', index + 1)
            while index > 0 and text[index - 1] == "\\":
                index = text.find('"', index + 1)
            if index < 0:
                break
        elif char == "(":
            depth += 1
        elif char == ")":
            depth -= 1
        index += 1
    return text[start : index - 1]


def first_argument(text: str) -> str:
    """A call's first argument: its arguments up to the first comma outside a nested call."""
    depth = 0
    for index, char in enumerate(text):
        if char in "([{":
            depth += 1
        elif char in ")]}":
            depth -= 1
        elif char == "," and depth == 0:
            return text[:index]
    return text


def source_keys(text: str, constants: dict[str, str]):
    """Each key the code names: (offset, key, whether it is given to the small table)."""
    for call in CALL.finditer(text):
        small = "SmallLocalization" in call.group(0)
        # The key is the first argument; a second one is a fallback text or the values it takes.
        first = first_argument(arguments(text, call.end()))
        for literal in LITERAL.finditer(first):
            yield call.end() + literal.start(), literal.group(1), small
        if (name := NAME.fullmatch(first)) and name.group(1) in constants:
            yield call.end(), constants[name.group(1)], small
    for local in LOCAL_KEY.finditer(text):
        yield local.start(1), local.group(1), False
    for function in KEY_FUNCTION.finditer(text):
        body = arguments(text.replace("{", "(").replace("}", ")"), function.end())
        for literal in re.finditer(r"\breturn\s*\{?\s*" + LITERAL.pattern, body):
            yield function.end() + literal.start(1), literal.group(1), False
        for literal in re.finditer(r"\breturn\s*\{\s*" + LITERAL.pattern + r"\s*,\s*" + LITERAL.pattern, body):
            yield function.end() + literal.start(2), literal.group(2), False
    for call in TEXT_CALL.finditer(text):
        yield call.start(1), call.group(1), False
    for call in ANY_CALL.finditer(text):
        if call.group(1) not in NOT_TEXT_CALLS:
            # Small("KEY") is the files' own name for the small table's lookup.
            yield call.start(2), call.group(2), call.group(1) == "Small"


def known_keys(table: Path) -> set[str]:
    keys = set()
    for number, line in enumerate(table.read_text(encoding="utf-8").splitlines()):
        if number == 0 or not line:
            continue
        keys.add(line.split(";", 1)[0])
    return keys


def under(path: Path, places: tuple[Path, ...]) -> bool:
    return any(path == place or place in path.parents for place in places)


def table_of(path: Path, small: bool, reads_both: bool) -> str:
    if small or under(path, SMALL_SOURCES):
        return "small"
    return "either" if reads_both or under(path, EITHER_SOURCES) else "game"


def named_keys() -> list[tuple[Path, int, str, str]]:
    """Each key named literally: its file, line, key and the table that holds it."""
    found = []
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp") or under(path, NO_TEXTS):
            continue
        text = path.read_text(encoding="utf-8")
        constants = {}
        for pair in (path.with_suffix(".h"), path.with_suffix(".cpp")):
            if pair.is_file():
                constants.update((m.group(1), m.group(2)) for m in CONSTANT.finditer(pair.read_text(encoding="utf-8")))
        # A file that reaches the small table may name a key of either table through a local name.
        reads_both = SMALL_INCLUDE in text
        for offset, key, small in source_keys(text, constants):
            found.append((path, text.count("\n", 0, offset) + 1, key, table_of(path, small, reads_both)))
    for path in sorted((ROOT / "content").rglob("*.xml")):
        text = path.read_text(encoding="utf-8")
        for match in ATTRIBUTE.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            found.append((path, line, match.group(1), table_of(path, False, False)))
    return found


def main() -> int:
    game, small = known_keys(TEXTS), known_keys(SMALL_TEXTS)
    holds = {"game": game, "small": small, "either": game | small}
    names = {"game": TEXTS, "small": SMALL_TEXTS, "either": TEXTS}
    missing = [(p, line, key, table) for p, line, key, table in named_keys() if key not in holds[table]]
    for path, line, key, table in missing:
        where = f"{path.relative_to(ROOT)}:{line}"
        print(f"{where}: names text key {key}, which {names[table].relative_to(ROOT)} lacks", file=sys.stderr)
    if missing:
        print(f"check: {len(missing)} text keys named with no text", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
