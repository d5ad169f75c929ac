#!/usr/bin/env python3
"""Prints why the tests of the last CTest run failed, for the end of a CI log.

A CI report often shows only the log's last lines, and a failing test's output is printed where it
ended, deep in the run. This prints, for each test that failed, the failures it reported (GoogleTest's
`file:line: Failure` blocks and the sanitizers' reports) wherever they stand in its output, then the
last lines of that output, and at the very end the list of the failed tests:

    tools/ci_failures.py [BUILD_FOLDER]

It reads CTest's own records of the run (`Testing/Temporary/LastTestsFailed.log` for the names and
`LastTest.log` for the outputs), so it runs nothing again; a caller that wants only this run's failures
removes those records before the run. It prints nothing when no test failed, and always exits 0.
"""

import re
import sys
from pathlib import Path

TAIL_LINES = 120
# The failures reported before the tail: at most this many blocks of at most this many lines each.
EARLY_BLOCKS = 5
BLOCK_LINES = 15
# Tests printed in full; the others are only listed.
MOST_TESTS = 20

FAILURE_START = re.compile(
    r"(: Failure$|^\[  FAILED  \] |ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error: |"
    r"^terminate called|^Aborted|Segmentation fault|C\+\+ exception with description)"
)
# A line of the game's own log, which ends a failure's block.
LOG_LINE = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d+ ")


def failed_names(temporary: Path) -> list[str]:
    listed = temporary / "LastTestsFailed.log"
    if not listed.is_file():
        return []
    names = []
    for line in listed.read_text(errors="replace").splitlines():
        # "<number>:<name>"
        number, _, name = line.partition(":")
        if number.strip().isdigit() and name and name not in names:
            names.append(name)
    return names


def outputs(temporary: Path) -> dict[str, tuple[list[str], str]]:
    """Each test's output and its result with its time (a time-out shows as the limit's time) in the
    last run; of a test run more than once, its last failed run."""
    log = temporary / "LastTest.log"
    if not log.is_file():
        return {}
    found: dict[str, tuple[list[str], str]] = {}
    name = None
    lines: list[str] | None = None
    output: list[str] = []
    took = ""
    for line in log.read_text(errors="replace").splitlines():
        if lines is not None:
            if line == "<end of output>":
                # The rule under "Output:" opens the output.
                output = lines[1:] if lines and set(lines[0]) == {"-"} else lines
                lines = None
            else:
                lines.append(line)
            continue
        match = re.match(r"^\d+/\d+ Test: (.+)$", line)
        if match:
            name, output, took = match.group(1), [], ""
        elif line == "Output:" and name is not None:
            lines = []
        elif line.startswith("Test time = "):
            took = " ".join(line.split()[3:])
        elif name is not None and re.match(r"^Test [A-Z][a-z]+", line):
            kept = found.get(name)
            if kept is None or kept[1].startswith("Test Passed.") or line != "Test Passed.":
                found[name] = (output, f"{line} ({took})" if took else line)
            name = None
    return found


def early_failures(lines: list[str], before: int) -> list[list[str]]:
    blocks = []
    index = 0
    while index < before and len(blocks) < EARLY_BLOCKS:
        if not FAILURE_START.search(lines[index]):
            index += 1
            continue
        block = [lines[index]]
        index += 1
        while index < before and len(block) < BLOCK_LINES and not LOG_LINE.match(lines[index]):
            if lines[index].startswith("[  FAILED  ] ") and not block[0].startswith("[  FAILED  ] "):
                break
            block.append(lines[index])
            index += 1
        blocks.append(block)
    return blocks


def main() -> int:
    root = Path(__file__).resolve().parent.parent
    build = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "build" / "test"
    temporary = build / "Testing" / "Temporary"
    names = failed_names(temporary)
    if not names:
        return 0
    found = outputs(temporary)
    for name in names[:MOST_TESTS]:
        print(f"\n==== {name}")
        entry = found.get(name)
        if entry is None:
            print("(CTest kept no output of it)")
            continue
        lines, result = entry
        tail = max(0, len(lines) - TAIL_LINES)
        for block in early_failures(lines, tail):
            print("---- reported before the last lines:")
            print("\n".join(block))
        if tail:
            print(f"---- the last {TAIL_LINES} of its {len(lines)} lines:")
        print("\n".join(lines[tail:]))
        if result:
            print(f"---- {result}")
    if len(names) > MOST_TESTS:
        print(f"\n(the output of the other {len(names) - MOST_TESTS} failed tests is in the log above)")
    print(f"\nci: {len(names)} {'test' if len(names) == 1 else 'tests'} failed:")
    for name in names:
        entry = found.get(name)
        print(f"  {name}" + (f"  {entry[1]}" if entry else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
