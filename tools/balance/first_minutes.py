#!/usr/bin/env python3
"""Plays the first half hour of the shipped tables with the clicker's formulas and prints its pacing:
when the first hero is hired, when the first boss falls, where the first boss wins (the wall), when the
wall is passed, and when the descent (the ascension) is first offered.

The player taps a few times a second, hires the next hero as soon as it is affordable and otherwise buys
the level that adds the most damage for its gold, fights each boss when it comes, and when a boss wins,
farms the level before it for a while and tries again. Abilities, loot and crits are left out, so the
figures are a little slow against a real player's.

    tools/balance/first_minutes.py [--taps 7] [--minutes 30] [--farm 30] [--verbose]

It fails unless a hero is hired within a minute and a boss is met within five."""
import argparse
import csv
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "tables")

# Hero ability kinds that the run reads (the heroes' abilities table, effect type column).
SELF_STAT, TOTAL_DPS, GOLD, UNLOCK_ABILITY = 1, 2, 6, 7
ASCENSION = 99
# The highest level of a hero of the first rarity.
LEVEL_CAP = 200
# What a kill and a level cost in time besides the damage: the next monster walks in, the level scrolls.
KILL_PAUSE, LEVEL_PAUSE = 0.5, 0.8


def table(name):
    with open(os.path.join(ROOT, name), newline="") as f:
        return list(csv.DictReader(f, delimiter=";"))


def hp(level):
    return math.floor(10 * (1.6 ** (level - 1) + (level - 1)))


def level_cost(base, level):
    """The price of one level bought at `level` (hiring, at level 0, costs the base)."""
    return base if level < 1 else base * 1.07 ** level


class Hero:
    def __init__(self, row, abilities):
        self.id = int(row["id"])
        self.base = float(row["cost"])
        self.stat = float(row["dps"])
        self.clicking = row["type"] == "2"
        self.level = 0
        self.unlocks = []  # (level, ability row)
        self._own = {}
        for part in filter(None, row["abilities"].split(",")):
            at, ability = part.split(":")
            if ability in abilities and abilities[ability]["isenabled"] == "1":
                self.unlocks.append((int(at), abilities[ability]))

    def unlocked(self, kind, level=None):
        level = self.level if level is None else level
        return [float(a["effectvalue"]) for at, a in self.unlocks if at <= level and int(a["effecttype"]) == kind]

    def own(self, level, milestones):
        """The hero's own damage at `level`, before the party-wide factors."""
        if level < 1:
            return 0.0
        if level not in self._own:
            self._own[level] = self._compute(level, milestones)
        return self._own[level]

    def _compute(self, level, milestones):
        value = self.stat * level * math.prod(self.unlocked(SELF_STAT, level))
        if not self.clicking:
            for i in range(1, level + 1):
                factors = [m for start, step, m in milestones if i >= start and (i == start or (step and i % step == 0))]
                if factors:
                    value *= max(factors)
        return value


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--taps", type=float, default=7, help="taps a second")
    parser.add_argument("--minutes", type=float, default=30)
    parser.add_argument("--farm", type=float, default=30, help="seconds farmed before a boss is tried again")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    constants = {r["key"]: r["value"] for r in table("constants.constants.csv")}
    mobs_per_level = int(constants["mobs_per_level"])
    levels_per_boss = int(constants["levels_per_boss"])
    click_base = float(constants["defaut_click_damage"])
    boss_time = float(constants["boss_timer"]) - float(constants["boss_level_interaction_delay"])
    milestones = [(int(r["starting_level"]), abs(int(r["level_mult"])), float(r["dps_mult"]))
                  for r in table("constants.dps_mult.csv")]
    abilities = {r["id"]: r for r in table("heroes.abilities.csv")}
    heroes = [Hero(r, abilities) for r in table("heroes.heroes.csv")
              if r["isenabled"] == "1" and r["ishidden"] == "0" and r["showbygold"] == "1"]
    heroes.sort(key=lambda h: h.base)

    def party(level_of=None):
        levels = {h.id: h.level for h in heroes}
        levels.update(level_of or {})
        total = math.prod(v for h in heroes for v in h.unlocked(TOTAL_DPS, levels[h.id]))
        dps = sum(h.own(levels[h.id], milestones) for h in heroes if not h.clicking) * total
        click = click_base + sum(h.own(levels[h.id], milestones) for h in heroes if h.clicking)
        return dps, click

    def gold_factor():
        return math.prod(v for h in heroes for v in h.unlocked(GOLD))

    def descent_open():
        return any(at <= h.level and int(a["effecttype"]) == UNLOCK_ABILITY and int(float(a["effectvalue"])) == ASCENSION
                   for h in heroes for at, a in h.unlocks)

    figures = {}
    gold, level, killed, t, end = 0.0, 1, 0, 0.0, args.minutes * 60
    farming_until, purchases = None, 0

    def shop():
        nonlocal gold, purchases
        while True:
            hire = next((h for h in heroes if h.level == 0), None)
            if hire and level_cost(hire.base, 0) <= gold:
                best = hire
            else:
                now = sum(party())
                best, value = None, 0.0
                for h in heroes:
                    if h.level == 0 or h.level >= LEVEL_CAP:
                        continue
                    gain = sum(party({h.id: h.level + 1})) - now
                    price = level_cost(h.base, h.level)
                    if price <= gold and gain / price > value:
                        best, value = h, gain / price
            if best is None:
                return
            gold -= level_cost(best.base, best.level)
            best.level += 1
            purchases += 1
            if best.level == 1:
                figures.setdefault("first hire", (t, best.id))

    next_report = 60
    while t < end:
        if args.verbose and t >= next_report:
            next_report += 60
            dps, click = party()
            print(f"{t:5.0f} s: level {level}, gold {gold:.3g}, damage a second {dps:.3g}, a tap {click:.3g}, "
                  + ", ".join(f"{h.id}:{h.level}" for h in heroes if h.level))
        shop()
        if "descent offered" not in figures and descent_open():
            figures["descent offered"] = (t, level)
        dps, click = party()
        damage = dps + args.taps * click
        boss = level % levels_per_boss == 0 and farming_until is None
        if boss:
            fight = 10 * hp(level) / damage
            if fight <= boss_time:
                t += fight + LEVEL_PAUSE
                gold += hp(level) * gold_factor()  # a boss pays ten monsters' gold
                figures.setdefault("first boss beaten", (t, level))
                if "wall" in figures and "wall passed" not in figures:
                    figures["wall passed"] = (t, level)
                level, killed = level + 1, 0
            else:
                t += boss_time + LEVEL_PAUSE
                figures.setdefault("wall", (t, level))
                level, killed, farming_until = level - 1, 0, t + args.farm
            continue
        t += hp(level) / damage + KILL_PAUSE
        gold += math.floor(hp(level) / 10) * gold_factor()
        killed += 1
        if farming_until is not None:
            if t >= farming_until:
                level, killed, farming_until = level + 1, 0, None
            continue
        if killed >= mobs_per_level:
            level, killed = level + 1, 0
            t += LEVEL_PAUSE

    for name in ("first hire", "first boss beaten", "wall", "wall passed", "descent offered"):
        if name in figures:
            at, what = figures[name]
            print(f"{name}: {at:.0f} s ({'hero' if name == 'first hire' else 'level'} {what})")
        else:
            print(f"{name}: not within {args.minutes:g} minutes")
    print(f"after {args.minutes:g} minutes: level {level}, {purchases} purchases, "
          + ", ".join(f"hero {h.id} at {h.level}" for h in heroes if h.level))
    hired, boss = figures.get("first hire"), figures.get("first boss beaten")
    return 0 if hired and hired[0] <= 60 and boss and boss[0] <= 300 else 1


if __name__ == "__main__":
    sys.exit(main())
