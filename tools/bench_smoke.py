#!/usr/bin/env python3
"""Runs a benchmark program once at its smallest size: a smoke test that it builds, starts and runs.

    tools/bench_smoke.py PROGRAM

Each benchmark of the program (a family: its name up to the first "/") runs once, at the arguments
whose sum is the smallest (the first listed of equal ones), for a single iteration. A benchmark that
fixes its own iteration count or length reads ORVIK_BENCH_SMOKE, which CTest sets, and runs short. The program's own output is passed on; the test fails when the program does, or when a
benchmark reports an error.
"""

import re
import subprocess
import sys


def numbers(name):
    """The numeric arguments of a benchmark's name: "BM_Keys/100/8/real_time" gives [100, 8]."""
    values = []
    for part in name.split("/")[1:]:
        value = part.split(":", 1)[-1]
        if re.fullmatch(r"-?\d+", value):
            values.append(int(value))
    return values


def smallest_of_each(names):
    chosen = {}
    order = []
    for name in names:
        family = name.split("/", 1)[0]
        if family not in chosen:
            order.append(family)
            chosen[family] = name
        elif sum(numbers(name)) < sum(numbers(chosen[family])):
            chosen[family] = name
    return [chosen[family] for family in order]


def escape(name):
    # The library's filter is a regular expression; a name may hold its special characters.
    return re.sub(r"([\\.^$|()\[\]{}*+?])", r"\\\1", name)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    listing = subprocess.run([program, "--benchmark_list_tests=true"], capture_output=True, text=True)
    if listing.returncode != 0:
        sys.stdout.write(listing.stdout)
        sys.stderr.write(listing.stderr)
        print(f"bench_smoke: listing the benchmarks of {program} failed ({listing.returncode})", file=sys.stderr)
        return 1
    names = [line.strip() for line in listing.stdout.splitlines() if line.strip()]
    if not names:
        print(f"bench_smoke: {program} lists no benchmark", file=sys.stderr)
        return 1
    chosen = smallest_of_each(names)
    pattern = "^(" + "|".join(escape(name) for name in chosen) + ")$"
    run = subprocess.run(
        [program, f"--benchmark_filter={pattern}", "--benchmark_min_time=0", "--benchmark_repetitions=1",
         "--benchmark_counters_tabular=true"],
        capture_output=True, text=True)
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        print(f"bench_smoke: {program} failed ({run.returncode})", file=sys.stderr)
        return 1
    # A benchmark that calls state.SkipWithError still exits with 0; its line names the error.
    if "ERROR OCCURRED" in run.stdout:
        print(f"bench_smoke: a benchmark of {program} reported an error", file=sys.stderr)
        return 1
    # A benchmark that repeats itself reports its aggregates under its name and a suffix.
    lines = run.stdout.splitlines()
    ran = sum(1 for name in chosen if any(line.startswith((name + " ", name + "_")) for line in lines))
    if ran < len(chosen):
        print(f"bench_smoke: {len(chosen) - ran} of the {len(chosen)} benchmarks chosen did not run",
              file=sys.stderr)
        return 1
    print(f"bench_smoke: {len(chosen)} benchmarks of {len(names)} listed ran once each")
    return 0


if __name__ == "__main__":
    sys.exit(main())
