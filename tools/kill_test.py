#!/usr/bin/env python3
"""Kills the real program at seeded random moments and requires that nothing the server kept is lost.

Starts a virtual X display and the game on a data folder of its own. Each round waits for a random
point of the game's own progress (a number of lines of its log, from the first content download on,
or a moment of play after the game is up and the newcomer has taken the name the profile editor
offers), then kills it outright (SIGKILL) and starts it again. In
play a player clicks through the X server as a person would: the monster eight times a second, and
the first hero's button once a second, which hires the hero and then levels it. After every kill the
game must come up again, as the same account, and what the local server's store holds (gold, highest
level, the run's maximum level, heroes and their levels) must never fall below what it held when the
game was killed; by the end the server must hold a hero that the player hired, so that the hero check
has bitten. A last start is closed as the window's close button does and must end cleanly, with no
sanitizer report in any round and no logged error.

    tools/kill_test.py [PROGRAM] [--kills N] [--seed S] [--keep DIR]
"""

import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import threading
import time
from fractions import Fraction
from pathlib import Path

from game_window import (READY, ROOT, WideLayout, game_environment, log_faults, take_offered_name,
                         virtual_display, wait_for, work_folders)

HIGH = 1 << 63
# What the log shows when the server has taken a batch of kills and their gold.
PROGRESS = "PUT /api/clicker/progress 200"


def quad_value(text):
    """A stored amount as an exact number: (2^63 + low bits of b) * 2^e, negative when b's top bit is set."""
    quad = json.loads(text)
    bits = int(quad.get("b", 0))
    if bits == 0:
        return Fraction(0)
    value = Fraction(HIGH + (bits & (HIGH - 1))) * Fraction(2) ** int(quad.get("e", 0))
    return -value if bits & HIGH else value


def standing(data_home):
    """What the local server keeps: its accounts, and each player's gold, highest level, the run's
    maximum level and heroes."""
    store = Path(data_home) / "gloomdelver" / "local_server" / "server.sqlite"
    if not store.exists():
        return {"accounts": [], "players": {}}
    # Opened as the game would find it next: the log of the last writes is replayed.
    with sqlite3.connect(f"file:{store}?mode=ro", uri=True, timeout=10) as db:
        accounts = [uid for (uid,) in db.execute("SELECT uid FROM accounts ORDER BY uid")]
        players = {}
        for uid, gold, level in db.execute("SELECT account_uid, gold, max_reached_level FROM game_progress"):
            players[uid] = {"gold": quad_value(gold), "level": level, "run": 1, "heroes": {}}
        for uid, run in db.execute("SELECT account_uid, current_max_level FROM game_run_levels"):
            if uid in players:
                players[uid]["run"] = run
        for uid, hero, record in db.execute("SELECT account_uid, config_id, record FROM game_heroes"):
            if uid in players:
                players[uid]["heroes"][hero] = json.loads(record).get("level", 0)
    return {"accounts": accounts, "players": players}


def bought(kept, now):
    """Whether the player hired or levelled a hero between the two readings: only that spends gold."""
    for uid, after in now["players"].items():
        before = kept["players"].get(uid, {"heroes": {}})["heroes"]
        if any(level > before.get(hero, -1) for hero, level in after["heroes"].items()):
            return True
    return False


def losses(kept, now):
    """What `now` lacks of `kept`, in plain words. Gold falls only by what the player spent on heroes."""
    found = []
    if kept["accounts"] and now["accounts"] != kept["accounts"]:
        found.append(f"the accounts changed from {kept['accounts']} to {now['accounts']}")
    spent = bought(kept, now)
    for uid, before in kept["players"].items():
        after = now["players"].get(uid)
        if after is None:
            found.append(f"the progress of {uid} is gone")
            continue
        if after["gold"] < before["gold"] and not spent:
            found.append(f"gold fell from {float(before['gold']):.6g} to {float(after['gold']):.6g}")
        if after["level"] < before["level"]:
            found.append(f"the highest level fell from {before['level']} to {after['level']}")
        if after["run"] < before["run"]:
            found.append(f"the run's maximum level fell from {before['run']} to {after['run']}")
        for hero, level in before["heroes"].items():
            if after["heroes"].get(hero, -1) < level:
                found.append(f"hero {hero} fell from level {level} to {after['heroes'].get(hero)}")
    return found


def hero_levels(state):
    """The levels of every hero the server keeps, highest first."""
    return sorted((level for p in state["players"].values() for level in p["heroes"].values()), reverse=True)


class Player(threading.Thread):
    """Clicks through the X server as a person would: the monster eight times a second and, once a
    second, the first hero's button, which hires the hero and then buys its levels. The positions are
    those of the wide layout (the monster right of the side panel, the heroes list open in it); in
    portrait the heroes list is closed, and the player only taps the monster."""

    def __init__(self, env, width, height):
        super().__init__(daemon=True)
        self._env = env
        self._done = threading.Event()
        if width >= height:
            layout = WideLayout(width, height)
            self._monster = (layout.view_centre, height // 2)
            self._hero = layout.at(609, 220)
        else:
            self._monster = (width // 2, int(height * 0.55))
            self._hero = None

    def run(self):
        while not self._done.is_set():
            command = ["xdotool", "mousemove", *map(str, self._monster), "click", "--repeat", "8", "--delay",
                       "125", "1"]
            if self._hero:
                command += ["mousemove", *map(str, self._hero), "click", "1"]
            subprocess.run(command, env=self._env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=30, check=False)

    def stop(self):
        self._done.set()
        self.join()


def log_lines(path):
    return path.read_text(errors="replace").count("\n") if path.exists() else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?", default=str(ROOT / "build" / "test" / "gloomdelver"))
    parser.add_argument("--kills", type=int, default=20)
    parser.add_argument("--seed", type=int, default=int(os.environ.get("GLOOMDELVER_KILL_SEED", time.time())))
    # A small window: what is drawn is not under test here (the window test plays the full size), and
    # software GL fills a quarter of the pixels, so each of the many starts comes up sooner.
    parser.add_argument("--width", type=int, default=640)
    parser.add_argument("--height", type=int, default=360)
    parser.add_argument("--keep", help="keep the data folder and the logs in this folder")
    parser.add_argument("--start-timeout", type=float, default=120)
    args = parser.parse_args()
    print(f"kill test: seed {args.seed} (GLOOMDELVER_KILL_SEED={args.seed} replays it)")
    rng = random.Random(args.seed)

    work, data_home, config_home = work_folders(args.keep, "gloomdelver-kill-")
    command = [args.program, "--width", str(args.width), "--height", str(args.height)]
    failures = []
    logs = []
    game = None
    player = None
    kept = {"accounts": [], "players": {}}
    # Lines the log holds once the game is up. Until a start has come that far, every start is still the
    # first download, and its moment is drawn from about as many lines as a whole start writes.
    ready_lines = None
    kills = 0
    began = time.monotonic()

    def start(name):
        log_path = work / f"{name}.log"
        logs.append(log_path)
        with open(log_path, "wb") as log:
            process = subprocess.Popen(command, cwd=ROOT, env=env, stdout=log, stderr=subprocess.STDOUT)
        return process, log_path

    def up(process, log_path, seconds):
        return wait_for(lambda: READY in log_path.read_text(errors="replace") or process.poll() is not None,
                        seconds, step=0.1) and process.poll() is None

    def check(when):
        nonlocal kept
        now = standing(data_home)
        lost = losses(kept, now)
        if lost:
            failures.append(f"{when}: " + "; ".join(lost))
        if len(now["accounts"]) > 1:
            failures.append(f"{when}: the server keeps {len(now['accounts'])} accounts for one player")
        kept = now if not lost else kept
        return now

    with virtual_display(args.width, args.height) as display:
        env = game_environment(display, data_home, config_home)
        try:
            waited = False
            for round_number in range(args.kills):
                game, log_path = start(f"round{round_number:02d}")
                started = time.monotonic()
                during_start = ready_lines is None or rng.random() < 0.4
                if during_start:
                    # Until a start has come up, the start's length is unknown: a target past it kills at the
                    # moment it is up, so that later rounds know it.
                    target = rng.randint(1, ready_lines or 600)
                    reached = wait_for(lambda: log_lines(log_path) >= target or READY in log_path.read_text(
                        errors="replace") or game.poll() is not None, args.start_timeout, step=0.05)
                    moment = f"at log line {log_lines(log_path)} of the start"
                    if not reached:
                        failures.append(
                            f"round {round_number}: no progress within {args.start_timeout:.0f} s")
                        break
                else:
                    if not up(game, log_path, args.start_timeout):
                        failures.append(f"round {round_number}: the game did not start again")
                        break
                    moment = ""
                    # A start that meets the profile editor (no name has reached the server yet) takes the
                    # offered name before it plays.
                    if not take_offered_name(env, args.width, args.height, data_home, game):
                        failures.append(
                            f"round {round_number}: the profile editor's button gave the server no name")
                        break
                    player = Player(env, args.width, args.height)
                    player.start()
                    # The game reports its kills in batches about a minute apart; now and then a round waits
                    # for the server to take one, so that the next start must bring back gold it acknowledged.
                    # The first round that plays always waits, so that whatever the seed a hero is hired
                    # and the last check has something to prove.
                    if rng.random() < 0.25 or not waited:
                        waited = True
                        before = log_path.read_text(errors="replace").count(PROGRESS)
                        if wait_for(lambda: log_path.read_text(errors="replace").count(PROGRESS) > before
                                    or game.poll() is not None, 120, step=0.1):
                            moment = "after the server took the kills, "
                    pause = rng.uniform(0, 6)
                    time.sleep(pause)
                    moment += f"{pause:.1f} s later into play"
                if game.poll() is not None:
                    failures.append(
                        f"round {round_number}: the game ended on its own with status {game.returncode}")
                    break
                text = log_path.read_text(errors="replace")
                if READY in text and ready_lines is None:
                    ready_lines = text[:text.index(READY)].count("\n") + 1
                game.send_signal(signal.SIGKILL)
                game.wait()
                if player:
                    player.stop()
                    player = None
                kills += 1
                now = check(f"after kill {kills}")
                gold = max((p["gold"] for p in now["players"].values()), default=Fraction(0))
                print(f"kill test: kill {kills} {moment}"
                      f" ({time.monotonic() - started:.1f} s after the start);"
                      f" the server keeps {len(now['accounts'])} account(s), gold {float(gold):.6g},"
                      f" hero levels {hero_levels(now) or 'none'}")
                if failures:
                    break
            if not failures:
                game, log_path = start("last")
                if not up(game, log_path, args.start_timeout):
                    failures.append(f"the game did not start again after {kills} kills")
                elif not take_offered_name(env, args.width, args.height, data_home, game):
                    failures.append("the last start's profile editor gave the server no name")
                else:
                    time.sleep(3)
                    check("once up again")
                    game.send_signal(signal.SIGTERM)
                    try:
                        game.wait(timeout=120)
                    except subprocess.TimeoutExpired:
                        failures.append("the game did not close within 120 s of being asked")
                    if game.returncode not in (0, None):
                        failures.append(f"the game closed with status {game.returncode}")
                    now = check("after the last close")
                    if not now["accounts"] or not now["players"]:
                        failures.append("the local server keeps no player")
                    elif args.width >= args.height and not hero_levels(now):
                        failures.append("the player hired no hero, so the hero check proved nothing")
        finally:
            if player:
                player.stop()
            if game and game.poll() is None:
                game.kill()
                game.wait()

    for log_path in logs:
        failures += [f"{log_path.name}: {fault}" for fault in log_faults(log_path)]
    spent = time.monotonic() - began
    if failures:
        print(f"kill test failed after {kills} kills, {spent:.0f} s (seed {args.seed}); logs in {work}")
        for failure in failures:
            print(f"- {failure}")
        if logs:
            tail = logs[-1].read_text(errors="replace").splitlines()[-40:]
            print(f"last lines of {logs[-1].name}:\n  " + "\n  ".join(tail))
        return 1
    print(f"kill test: {kills} kills in {spent:.0f} s, the same account each time and nothing the server"
          " kept was lost")
    return 0


if __name__ == "__main__":
    sys.exit(main())
