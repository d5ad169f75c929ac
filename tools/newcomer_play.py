#!/usr/bin/env python3
"""Plays the built game in a real window as a newcomer would, and logs the pacing of the first half hour.

Starts a virtual X display and the game on a fresh data folder, then plays through the X server: taps
the monster a few times a second at uneven spacing, opens the heroes list every few seconds and presses
the hire and level-up buttons it can see (now the top of the list, now its end), opens the abilities
now and then and presses them, and when a boss wins, farms for a while before pressing "Fight the boss"
again. It reads the player's progress from the local server's store as it goes, takes a screenshot every
few minutes and at each first, and prints when the first hero was hired, the first boss fell, the first
boss won (the wall), the wall was passed, and the descent was offered.

    tools/newcomer_play.py [PROGRAM] [--width W --height H] [--minutes 30] [--seed 1] [--keep DIR]

Its figures are for reading, not a test: it plays in real time, and software GL draws what it can.
"""

import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from game_window import WideLayout, take_offered_name

ROOT = Path(__file__).resolve().parent.parent
READY = "Run UserProfile"
# The hero whose ability opens the descent, and the level it learns it at (the shipped heroes table).
DESCENT_HERO, DESCENT_LEVEL = 25, 10
LEVELS_PER_BOSS = 5


def free_display():
    for number in range(90, 140):
        if not Path(f"/tmp/.X11-unix/X{number}").exists() and not Path(f"/tmp/.X{number}-lock").exists():
            return number
    raise SystemExit("newcomer play: no free X display number")


class Layout:
    """Where a player's thumb goes, in window pixels, for one orientation."""

    def __init__(self, width, height):
        self.wide = width >= height
        if self.wide:
            # Reference pixels of the wide layout, placed by the window's size.
            wide = WideLayout(width, height)
            centre, scale = wide.view_centre, wide.scale
            self.monster = (centre, int(height * 0.64))
            self.heroes_tab = None  # the list stands open in the side panel
            # The abilities panel stands in the game's view, a little left of its middle, at the bottom.
            self.ability_buttons = [(centre + round((78 * column - 204) * scale), height - round((232 - 80 * row) * scale))
                                    for row in range(2) for column in range(5)]
            self.abilities_close = (centre + round(125 * scale), height - round(295 * scale))
            self.fold = (wide.panel + round(21 * scale), height // 2)
            self.unfold = (wide.folded_panel + round(20 * scale), height // 2)
            self.list_point = wide.at(420, 450)
            # The column read for lit buy buttons (clear of the altar buttons below the heroes), where
            # they are pressed, and the height of the list.
            self.buy_column, self.buy_x = round(561 * scale), round(609 * scale)
            self.list_top, self.list_bottom = round(150 * scale), height - round(20 * scale)
            self.abilities = wide.from_right(138, 286)
            self.boss = (width - round(124 * scale), height - round(56 * scale))
        else:
            self.monster = (width // 2, int(height * 0.58))
            self.heroes_tab = (100, height - 66)
            self.ability_buttons = [(56 + 68 * column, height - 52) for column in range(10)]
            self.abilities_close = (width - 45, height - 115)
            self.closes = [(width - 80, 56), (width - 69, 142)]
            self.list_point = (width // 2, int(height * 0.55))
            self.buy_column, self.buy_x, self.list_top, self.list_bottom = 508, 577, 350, height - 30
            self.abilities = (48, 438)
            self.boss = (width - 134, height - 322)


def lit_buttons(env, layout, width):
    """The centres of the buy buttons that the purse can pay now: the lit gold ones, read off the
    screen down one column of the heroes list."""
    grab = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=env, capture_output=True,
                          check=False).stdout
    centres, run_start = [], None
    for y in range(layout.list_top, layout.list_bottom, 3):
        at = (y * width + layout.buy_column) * 3
        if at + 3 > len(grab):
            break
        r, g, b = grab[at], grab[at + 1], grab[at + 2]
        gold = r >= 78 and g >= 45 and b <= 42 and r > 1.3 * g
        if gold and run_start is None:
            run_start = y
        elif not gold and run_start is not None:
            if y - run_start >= 45:
                centres.append((layout.buy_x, (run_start + y) // 2))
            run_start = None
    return centres


class Store:
    """The player's progress as the local server keeps it, read without locking the game out."""

    def __init__(self, data_home):
        self.path = Path(data_home) / "gloomdelver" / "local_server" / "server.sqlite"

    def read(self):
        if not self.path.exists():
            return None
        try:
            with sqlite3.connect(f"file:{self.path}?mode=ro", uri=True, timeout=1) as db:
                progress = db.execute("SELECT max_reached_level FROM game_progress").fetchone()
                run = db.execute("SELECT current_level, current_max_level FROM game_run_levels").fetchone()
                heroes = {cid: json.loads(record) for cid, record in
                          db.execute("SELECT config_id, record FROM game_heroes").fetchall()}
                ascended = db.execute("SELECT last_ascension_at FROM game_ascension").fetchone()
        except sqlite3.Error:
            return None
        levels = {cid: int(record.get("level", record.get("lvl", 0)) or 0) for cid, record in heroes.items()}
        return {
            "max_reached": progress[0] if progress else 1,
            "level": run[0] if run else 1,
            "run_max": run[1] if run else 1,
            "heroes": levels,
            "ascended": bool(ascended and ascended[0]),
        }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?", default=str(ROOT / "build" / "release" / "gloomdelver"))
    parser.add_argument("--width", type=int, default=1280)
    parser.add_argument("--height", type=int, default=720)
    parser.add_argument("--minutes", type=float, default=30)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--taps", type=float, default=7, help="taps a second on the monster")
    parser.add_argument("--farm", type=float, default=40, help="seconds farmed after a boss wins")
    parser.add_argument("--shots-every", type=float, default=180, help="seconds between screenshots")
    parser.add_argument("--keep", help="keep the data folder, log and screenshots in this folder")
    parser.add_argument("--display", type=int, help="the X display number to start (a free one by default)")
    args = parser.parse_args()
    # Stopped from outside, it still closes the game and the display it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))

    rng = random.Random(args.seed)
    work = Path(args.keep) if args.keep else Path(tempfile.mkdtemp(prefix="gloomdelver-newcomer-"))
    work.mkdir(parents=True, exist_ok=True)
    data_home, config_home = work / "data", work / "config"
    data_home.mkdir(exist_ok=True)
    config_home.mkdir(exist_ok=True)
    # The half hour starts in the game itself: the device has played the first-run clicker.
    (config_home / "gloomdelver").mkdir(exist_ok=True)
    (config_home / "gloomdelver" / "preferences.txt").write_text(
        "# Gloomdelver preferences 1\ni didu_vaderod_completed=1\ni NOTIFICATIONS_REQUESTED=1\n")
    log_path = work / "game.log"
    layout = Layout(args.width, args.height)
    store = Store(data_home)

    display = args.display if args.display is not None else free_display()
    xvfb = subprocess.Popen(
        ["Xvfb", f":{display}", "-screen", "0", f"{args.width}x{args.height}x24", "-nolisten", "tcp"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = {k: v for k, v in os.environ.items() if k not in ("SDL_VIDEODRIVER", "WAYLAND_DISPLAY")}
    env.update({"DISPLAY": f":{display}", "XDG_DATA_HOME": str(data_home), "XDG_CONFIG_HOME": str(config_home),
                "SDL_AUDIODRIVER": "dummy"})
    # The server's own draws (what a chest gives, the drops) follow the seed as the taps do.
    env.setdefault("GLOOMDELVER_DRAW_SEED", str(args.seed))
    game = None
    figures = {}
    started = None

    def note(name, text):
        if name in figures:
            return
        figures[name] = (time.monotonic() - started, text)
        print(f"{figures[name][0]:6.0f} s: {name}: {text}", flush=True)
        shot(name.replace(" ", "_"))

    def shot(name):
        at = 0 if started is None else time.monotonic() - started
        subprocess.run(["import", "-window", "root", str(work / f"{at:05.0f}_{name}.png")], env=env, check=False)

    def click(point, button=1):
        subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", str(button)], env=env,
                       check=False)

    def key(name):
        subprocess.run(["xdotool", "key", name], env=env, check=False)

    def tap_monster():
        # One burst of about two seconds, at a spot and a pace that vary from burst to burst.
        x, y = layout.monster
        count = rng.randint(10, 18)
        delay = int(1000 / args.taps * rng.uniform(0.8, 1.25))
        subprocess.run(["xdotool", "mousemove", str(x + rng.randint(-40, 40)), str(y + rng.randint(-40, 40)),
                        "click", "--repeat", str(count), "--delay", str(delay), "1"], env=env, check=False)

    def press_abilities():
        click(layout.abilities)
        time.sleep(0.8)
        shot("abilities")
        # Every button but the descent's, which is pressed only once it is offered.
        for point in layout.ability_buttons[:-1]:
            click(point)
            time.sleep(0.1)
        click(layout.abilities_close)
        time.sleep(0.3)
        if layout.wide:
            # The panel leaves the side panel empty behind it; folding and unfolding brings the heroes back.
            click(layout.fold)
            time.sleep(0.8)
            click(layout.unfold)
            time.sleep(0.8)

    try:
        until = time.monotonic() + 20
        while not Path(f"/tmp/.X11-unix/X{display}").exists() and time.monotonic() < until:
            time.sleep(0.2)
        with open(log_path, "wb") as log:
            game = subprocess.Popen([args.program, "--width", str(args.width), "--height", str(args.height)],
                                    cwd=ROOT, env=env, stdout=log, stderr=subprocess.STDOUT)
        until = time.monotonic() + 300
        while READY not in log_path.read_text(errors="replace") and time.monotonic() < until:
            if game.poll() is not None:
                raise SystemExit(f"newcomer play: the game ended on its own with status {game.returncode}")
            time.sleep(0.5)
        # A newcomer first takes the name the profile editor offers.
        if not take_offered_name(env, args.width, args.height, data_home, game):
            raise SystemExit("newcomer play: the profile editor's button gave the server no name")
        time.sleep(2)
        started = time.monotonic()
        end = started + args.minutes * 60
        next_shop = next_abilities = next_shot = next_read = started
        shop_round = 0
        farm_until = None
        wall_level = None
        state = None
        shot("start")
        while time.monotonic() < end:
            if game.poll() is not None:
                print(f"newcomer play: the game ended on its own with status {game.returncode}")
                break
            now = time.monotonic()
            tap_monster()
            if now >= next_read:
                next_read = now + 2
                state = store.read() or state
                if state:
                    hired = [cid for cid, level in state["heroes"].items() if level >= 1]
                    if hired:
                        note("first hire", f"heroes {sorted(hired)}")
                    if any(cid != 1 for cid in hired):
                        note("first fighting hero hired", f"heroes {sorted(hired)}")
                    if state["max_reached"] > LEVELS_PER_BOSS:
                        note("first boss beaten", f"level {state['max_reached']}")
                    boss_won = (state["run_max"] % LEVELS_PER_BOSS == 0 and state["level"] < state["run_max"])
                    if boss_won and farm_until is None:
                        farm_until = now + args.farm
                        if wall_level is None:
                            wall_level = state["run_max"]
                            note("first wall", f"the level-{wall_level} boss won")
                    if wall_level is not None and state["max_reached"] > wall_level:
                        note("first wall passed", f"level {state['max_reached']}")
                    if state["heroes"].get(DESCENT_HERO, 0) >= DESCENT_LEVEL:
                        note("descent offered", f"level {state['level']}")
                    if state["ascended"]:
                        note("ascended", f"best level {state['max_reached']}")
            if farm_until is not None and now >= farm_until:
                farm_until = None
                click(layout.boss)
            if now >= next_shop:
                next_shop = now + rng.uniform(8, 14)
                shop_round += 1
                if layout.heroes_tab:
                    click(layout.heroes_tab)
                    time.sleep(0.5)
                # Every other round the newcomer looks at the end of the list, where the next hire waits.
                wheel = 5 if shop_round % 2 == 0 else 4
                for _ in range(8):
                    click(layout.list_point, wheel)
                time.sleep(0.4)
                # Whatever is lit is bought, the newest hero first, until nothing is.
                for _ in range(6):
                    lit = lit_buttons(env, layout, args.width)
                    if not lit:
                        break
                    for point in reversed(lit):
                        subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "--repeat",
                                        "4", "--delay", "120", "1"], env=env, check=False)
                if not layout.wide:
                    # Back to the fight: the close buttons of a hero's page and of the list, whichever
                    # is open (each lands on nothing when its screen is not).
                    for point in layout.closes:
                        click(point)
                        time.sleep(0.4)
            if now >= next_abilities:
                next_abilities = now + rng.uniform(40, 70)
                press_abilities()
            if now >= next_shot:
                next_shot = now + args.shots_every
                shot(f"level{state['level'] if state else 1}")
        shot("end")
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(timeout=120)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
    finally:
        if game and game.poll() is None:
            game.kill()
            game.wait()
        xvfb.terminate()
        xvfb.wait()

    state = store.read()
    print(f"newcomer play ({args.width}x{args.height}, seed {args.seed}, {args.minutes:g} minutes):")
    for name in ("first hire", "first fighting hero hired", "first boss beaten", "first wall", "first wall passed",
                 "descent offered", "ascended"):
        at, text = figures.get(name, (None, "not reached"))
        print(f"  {name}: " + (f"{at:.0f} s, {text}" if at is not None else text))
    if state:
        print(f"  at the end: level {state['level']}, best {state['max_reached']}, heroes "
              + ", ".join(f"{cid}:{level}" for cid, level in sorted(state["heroes"].items()) if level))
    errors = [line for line in log_path.read_text(errors="replace").splitlines()
              if " Error: " in line or " Exception: " in line]
    if errors:
        print("  the game logged errors:\n    " + "\n    ".join(errors[:20]))
    print(f"  screenshots and log in {work}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
