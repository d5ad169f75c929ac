#!/usr/bin/env python3
"""Kills the real program in the middle of the first-run clicker and requires that it comes back there.

Starts the game as a new device (the first-run clicker not yet played) on a data folder of its own, and
clicks the monster as a player would until the clicker's save, the preference "tiny_save", is on the
third level. Then it kills the program outright (SIGKILL) and starts it again: the save must still hold
that level with the same coins and heroes, and more clicks must go on from there, never back to the first
level. Last, it cuts the save short as a torn write would, and starts the game once more: it must come up
without a crash, start the clicker afresh and write a sound save again. No start may log an error or a
sanitizer report.

    tools/onboarding_kill_test.py [PROGRAM] [--keep DIR]
"""

import argparse
import json
import signal
import subprocess
import sys
import threading
import time

from game_window import ROOT, game_environment, log_faults, virtual_display, wait_for, work_folders

SAVE_KEY = "tiny_save"
# The server takes the first-run clicker's first analytics once it runs.
STARTED = b"POST /api/v2/statistics"
# The clicker's levels count from 0: the third is 2.
THIRD_LEVEL = 2


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"n": "\n", "r": "\r", "t": "\t"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def preferences_file(config_home):
    return config_home / "gloomdelver" / "preferences.txt"


def read_save(config_home):
    """The clicker's save as the device keeps it: its JSON, or None while there is none or it is torn."""
    path = preferences_file(config_home)
    if not path.exists():
        return None
    for line in path.read_text(errors="replace").splitlines():
        if line.startswith(f"s {SAVE_KEY}="):
            try:
                return json.loads(unescape(line[len(f"s {SAVE_KEY}="):]))
            except ValueError:
                return None
    return None


def damage_save(config_home):
    """Cuts the save's value short, as a write torn by a crash would leave it."""
    path = preferences_file(config_home)
    lines = path.read_text(errors="replace").splitlines()
    for i, line in enumerate(lines):
        if line.startswith(f"s {SAVE_KEY}="):
            lines[i] = line[:len(f"s {SAVE_KEY}=") + (len(line) - len(f"s {SAVE_KEY}=")) // 2]
    path.write_text("\n".join(lines) + "\n")


class Clicker(threading.Thread):
    """Clicks the monster of the clicker's wide layout eight times a second through the X server."""

    def __init__(self, env, width, height):
        super().__init__(daemon=True)
        self._env = env
        # The left part of the screen is the monster's; the heroes and the map stand on the right.
        self._monster = (round(width * 0.4), round(height * 0.55))
        self._halt = threading.Event()

    def run(self):
        while not self._halt.is_set():
            command = ["xdotool", "mousemove", *map(str, self._monster), "click", "--repeat", "8", "--delay",
                       "125", "1"]
            subprocess.run(command, env=self._env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           check=False)

    def stop(self):
        self._halt.set()
        self.join(timeout=5)


def progress(save):
    """What a kill must not lose: the level, the coins and the heroes with their levels."""
    heroes = sorted((h.get("Id"), h.get("Level")) for h in save.get("Heroes", []) if isinstance(h, dict))
    return save.get("CurrentLevel"), save.get("Coins"), heroes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?", default=str(ROOT / "build" / "test" / "gloomdelver"))
    parser.add_argument("--width", type=int, default=640)
    parser.add_argument("--height", type=int, default=360)
    parser.add_argument("--keep", help="keep the data folder and the logs in this folder")
    parser.add_argument("--timeout", type=float, default=240, help="seconds each stage may take")
    args = parser.parse_args()

    work, data_home, config_home = work_folders(args.keep, "gloomdelver-onboarding-kill-")
    # A new device: it has not played the first-run clicker. It has been asked about notifications, so
    # that no question stands over the clicker.
    preferences_file(config_home).write_text("# Gloomdelver preferences 1\ni NOTIFICATIONS_REQUESTED=1\n")
    command = [args.program, "--width", str(args.width), "--height", str(args.height)]
    failures, logs = [], []
    began = time.monotonic()

    with virtual_display(args.width, args.height) as display:
        env = game_environment(display, data_home, config_home)

        def start(name):
            log_path = work / f"{name}.log"
            logs.append(log_path)
            with open(log_path, "wb") as log:
                process = subprocess.Popen(command, cwd=ROOT, env=env, stdout=log, stderr=subprocess.STDOUT)
            return process

        def play_until(game, done, seconds):
            clicker = Clicker(env, args.width, args.height)
            clicker.start()
            try:
                return wait_for(lambda: game.poll() is not None or done(read_save(config_home)), seconds,
                                step=0.1) and game.poll() is None
            finally:
                clicker.stop()

        def kill(game):
            game.send_signal(signal.SIGKILL)
            game.wait()

        game = start("first")
        try:
            if not play_until(game, lambda s: s is not None and s.get("CurrentLevel", 0) >= THIRD_LEVEL,
                              args.timeout):
                failures.append("the clicks never brought the clicker to its third level")
                return report(failures, logs, work, began)
            # A moment into the third level, mid-fight.
            play_until(game, lambda s: False, 2)
            kill(game)
            kept = read_save(config_home)
            print(f"onboarding kill test: killed on level {kept['CurrentLevel'] + 1} with coins {kept['Coins']}")

            # Up again: nothing is clicked until the clicker runs and has read its save.
            game = start("after_kill")
            if not wait_for(lambda: game.poll() is not None or STARTED in (work / "after_kill.log").read_bytes(),
                            args.timeout, step=0.2) or game.poll() is not None:
                failures.append("the game did not start again after the kill")
                return report(failures, logs, work, began)
            time.sleep(5)
            if progress(read_save(config_home)) != progress(kept):
                failures.append(f"the restart changed the save: {progress(kept)} became "
                                f"{progress(read_save(config_home))}")
            # More clicks carry on from the third level.
            def moved_on(save):
                return save is not None and (save.get("CurrentObstacle") != kept.get("CurrentObstacle")
                                             or save.get("CurrentLevel") != kept.get("CurrentLevel"))
            if not play_until(game, moved_on, args.timeout):
                failures.append("the clicks after the restart wrote no progress")
            elif read_save(config_home)["CurrentLevel"] < THIRD_LEVEL:
                failures.append("after the restart the clicker began again from the first level")
            kill(game)

            # A torn save: the game starts the clicker afresh and saves again.
            damage_save(config_home)
            game = start("damaged_save")
            if not play_until(game, lambda s: s is not None, args.timeout):
                failures.append("with a damaged save the game wrote no sound save again" if game.poll() is None
                                else f"with a damaged save the game ended with status {game.returncode}")
            elif read_save(config_home)["CurrentLevel"] >= THIRD_LEVEL:
                failures.append("the damaged save was not started afresh")
            if game.poll() is None:
                game.send_signal(signal.SIGTERM)
                try:
                    game.wait(timeout=120)
                except subprocess.TimeoutExpired:
                    failures.append("the game did not close within 120 s of being asked")
                    game.kill()
                    game.wait()
                if game.returncode not in (0, None):
                    failures.append(f"the game closed with status {game.returncode}")
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
    return report(failures, logs, work, began)


def report(failures, logs, work, began):
    for log_path in logs:
        failures += [f"{log_path.name}: {fault}" for fault in log_faults(log_path)]
    spent = time.monotonic() - began
    if failures:
        print(f"onboarding kill test failed after {spent:.0f} s; logs in {work}")
        for failure in failures:
            print(f"- {failure}")
        if logs:
            tail = logs[-1].read_text(errors="replace").splitlines()[-40:]
            print(f"last lines of {logs[-1].name}:\n  " + "\n  ".join(tail))
        return 1
    print(f"onboarding kill test: killed on the third level, resumed there, and a damaged save started afresh"
          f" ({spent:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
