#!/usr/bin/env python3
"""Writes tests/costs.txt from the timings of a whole CTest run.

CTest keeps each test's average time in the build folder, and starts the longest first on the next
run; a fresh checkout has none, so it would start them in the order they are declared and leave a long
one running alone at the end. tests/costs.txt gives each test's seconds from an earlier run, which the
test listing (cmake/test_suites.cmake) sets as the test's COST. Run it after a whole `./run test`:

    tools/test_costs.py [BUILD_FOLDER]

One line a test, "<seconds> <name>", sorted by name so that a refresh changes only the lines that
moved; tests under a tenth of a second are left out (they cost nothing).
"""

import sys
from pathlib import Path

SHORTEST = 0.1


def main() -> int:
    root = Path(__file__).resolve().parent.parent
    build = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "build" / "test"
    source = build / "Testing" / "Temporary" / "CTestCostData.txt"
    if not source.is_file():
        print(f"test_costs: no timings in {source}; run the tests first", file=sys.stderr)
        return 1
    costs = {}
    for line in source.read_text().splitlines():
        if line == "---":  # the names of the tests that failed follow
            break
        parts = line.rsplit(" ", 2)
        if len(parts) != 3:
            continue
        name, runs, seconds = parts
        if int(runs) > 0 and float(seconds) >= SHORTEST:
            costs[name] = float(seconds)
    target = root / "tests" / "costs.txt"
    target.write_text("".join(f"{costs[name]:.1f} {name}\n" for name in sorted(costs)))
    print(f"test_costs: {len(costs)} tests written to {target.relative_to(root)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
