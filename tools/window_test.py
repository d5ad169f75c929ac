#!/usr/bin/env python3
"""Plays the real program in a real window, from outside the process, as a person would.

Starts a virtual X display, starts the game on a data folder of its own, waits for the game to come
up, takes the name the profile editor offers a newcomer, clicks the monster through the X server, asks the game to close as the window's close button
does, and then reads the player's gold from the local server's store: the clicks must have killed
monsters, the gold must have risen and reached the server, and the game must have closed cleanly,
with no sanitizer report and no logged error.

    tools/window_test.py [PROGRAM] [--width W --height H] [--keep DIR]
"""

import argparse
import json
import signal
import sqlite3
import subprocess
import sys
import time
from pathlib import Path

from game_window import (READY, ROOT, WideLayout, game_environment, log_faults, take_offered_name,
                         virtual_display, wait_for, work_folders)


def stored_gold(data_home):
    """The gold of every player that the local server keeps, as (significand bits, exponent) pairs."""
    store = Path(data_home) / "gloomdelver" / "local_server" / "server.sqlite"
    if not store.exists():
        return []
    with sqlite3.connect(f"file:{store}?mode=ro", uri=True) as db:
        rows = db.execute("SELECT gold FROM game_progress").fetchall()
    return [json.loads(gold) for (gold,) in rows]


def positive(quad):
    # A zero amount is stored with no significand; amounts are never negative here.
    return bool(quad.get("b")) and not str(quad.get("b")).startswith("-")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?", default=str(ROOT / "build" / "test" / "gloomdelver"))
    parser.add_argument("--width", type=int, default=1280)
    parser.add_argument("--height", type=int, default=720)
    parser.add_argument("--keep", help="keep the data folder, log and screenshot in this folder")
    parser.add_argument("--start-timeout", type=float, default=300)
    args = parser.parse_args()

    work, data_home, config_home = work_folders(args.keep, "gloomdelver-window-")
    log_path = work / "game.log"

    failures = []
    with virtual_display(args.width, args.height) as display:
        env = game_environment(display, data_home, config_home)
        game = None
        try:
            with open(log_path, "wb") as log:
                command = [args.program, "--width", str(args.width), "--height", str(args.height)]
                game = subprocess.Popen(command, cwd=ROOT, env=env, stdout=log, stderr=subprocess.STDOUT)
            started = time.monotonic()
            if not wait_for(lambda: READY in log_path.read_text(errors="replace") or game.poll() is not None,
                            args.start_timeout):
                failures.append(f"the game was not up after {args.start_timeout:.0f} s")
            elif game.poll() is not None:
                failures.append(f"the game ended on its own with status {game.returncode}")
            elif not take_offered_name(env, args.width, args.height, data_home, game):
                subprocess.run(["import", "-window", "root", str(work / "window.png")], env=env, check=False)
                failures.append("the newcomer's tap on the profile editor's button gave the server no name")
            else:
                print(f"window test: the game is up after {time.monotonic() - started:.1f} s, and the newcomer"
                      " took the name the profile editor offered")
                # The monster stands right of the side panel in the wide layout, mid-screen in portrait.
                if args.width >= args.height:
                    x, y = WideLayout(args.width, args.height).view_centre, args.height // 2
                else:
                    x, y = args.width // 2, int(args.height * 0.55)
                time.sleep(2)
                for _ in range(150):
                    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=env,
                                   check=True)
                    time.sleep(0.1)
                subprocess.run(["import", "-window", "root", str(work / "window.png")], env=env, check=False)
                # What the window manager sends for the close button reaches the game as the same quit.
                game.send_signal(signal.SIGTERM)
                try:
                    game.wait(timeout=120)
                except subprocess.TimeoutExpired:
                    failures.append("the game did not close within 120 s of being asked")
                    game.kill()
                    game.wait()
                if game.returncode != 0:
                    failures.append(f"the game closed with status {game.returncode}")
                gold = stored_gold(data_home)
                if not gold:
                    failures.append("the local server keeps no player")
                elif not all(positive(g) for g in gold):
                    failures.append(f"the gold kept by the server did not rise: {gold}")
        finally:
            if game and game.poll() is None:
                game.kill()
                game.wait()

    failures += log_faults(log_path)
    text = log_path.read_text(errors="replace") if log_path.exists() else ""
    if failures:
        print(f"window test failed ({args.width}x{args.height}); log: {log_path}")
        for failure in failures:
            print(f"- {failure}")
        tail = text.splitlines()[-40:]
        print("last lines of the log:\n  " + "\n  ".join(tail))
        return 1
    print(f"window test: {args.width}x{args.height} played, gold kept by the server, closed cleanly")
    return 0


if __name__ == "__main__":
    sys.exit(main())
