#!/usr/bin/env python3
"""Measures the real program's resident memory and its second start in a window.

Starts a virtual X display and the game on a data folder of its own, playing itself, and samples its
resident memory from /proc every half second. With --second, a first start fills the folder and the
second start is the one measured. Prints the launch to the first tap (from the launch to the time stamp
of the game's log line "Run UserProfile"), the peak, the resident memory after start-up and at the end,
and the machine's load average before and after.

    tools/window_memory.py [PROGRAM] [--seconds S] [--width W --height H] [--second]
"""

import argparse
import datetime
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
READY = "Run UserProfile"


def free_display():
    for number in range(90, 140):
        if not Path(f"/tmp/.X11-unix/X{number}").exists() and not Path(f"/tmp/.X{number}-lock").exists():
            return number
    sys.exit("no free X display")


def status(pid):
    fields = {}
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            key, _, value = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                fields[key] = int(value.split()[0]) / 1024
    except OSError:
        pass
    return fields


def stamped(log_path, text):
    """The wall-clock time of the first log line holding `text`, or None."""
    for line in Path(log_path).read_text(errors="replace").splitlines():
        if text in line:
            try:
                return datetime.datetime.strptime(line[:23], "%Y-%m-%d %H:%M:%S.%f").timestamp()
            except ValueError:
                return None
    return None


def run(program, env, seconds, size, log_path, sample):
    started = time.monotonic()
    launched = time.time()
    with open(log_path, "w") as log:
        game = subprocess.Popen(
            [program, "--seconds", str(seconds), "--autoplay", "--width", str(size[0]), "--height", str(size[1])],
            env=env, stdout=log, stderr=subprocess.STDOUT, cwd=ROOT)
    ready_at = None
    samples = []
    while game.poll() is None:
        time.sleep(0.5)
        if sample:
            samples.append((time.monotonic() - started, status(game.pid)))
        if ready_at is None and READY in Path(log_path).read_text(errors="replace"):
            ready_at = time.monotonic() - started
    # The log's own stamp is exact; the samples only tell which of them came after it.
    ready_stamp = stamped(log_path, READY)
    ready = ready_stamp - launched if ready_stamp is not None else None
    return ready, ready_at, samples


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program", nargs="?", default=str(ROOT / "build/release/gloomdelver"))
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--width", type=int, default=1280)
    parser.add_argument("--height", type=int, default=720)
    parser.add_argument("--second", action="store_true", help="measure a second start")
    args = parser.parse_args()

    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", f"{args.width}x{args.height}x24"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        home = Path(tempfile.mkdtemp(prefix="gloomdelver-memory-"))
        # The device has played the first-run clicker, so the game itself is measured.
        (home / "config" / "gloomdelver").mkdir(parents=True)
        (home / "config" / "gloomdelver" / "preferences.txt").write_text(
            "# Gloomdelver preferences 1\ni didu_vaderod_completed=1\ni NOTIFICATIONS_REQUESTED=1\n")
        env = dict(os.environ, DISPLAY=f":{display}", XDG_DATA_HOME=str(home / "data"),
                   XDG_CONFIG_HOME=str(home / "config"))
        size = (args.width, args.height)
        load_before = os.getloadavg()[0]
        if args.second:
            run(args.program, env, 30, size, home / "first.log", False)
        ready, ready_at, samples = run(args.program, env, args.seconds, size, home / "measured.log", True)
        rss = [(at, s["VmRSS"]) for at, s in samples if "VmRSS" in s]
        peak = max((s.get("VmHWM", 0) for _, s in samples), default=0)
        after = [mb for at, mb in rss if ready_at is not None and at >= ready_at]
        print(f"launch to the first tap: {ready:.1f} s" if ready else "the start did not finish")
        print(f"peak resident: {peak:.0f} MB")
        if after:
            print(f"resident after start-up: {after[0]:.0f} MB, at the end: {after[-1]:.0f} MB")
        print(f"load average: {load_before:.0f} before, {os.getloadavg()[0]:.0f} after")
        print(f"logs: {home}")
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
