#!/usr/bin/env python3
"""Plays the first minutes of the shipped tables with the clicker's formulas and prints when the first
hero is hired and the first boss is met. A player who taps five times a second, hires a hero as soon as
one is affordable and otherwise buys the cheapest upgrade is assumed."""
import csv
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "tables")


def table(name):
    with open(os.path.join(ROOT, name), newline="") as f:
        return list(csv.DictReader(f, delimiter=";"))


def hp(level):
    return int(10 * (1.6 ** (level - 1) + (level - 1)))


def upgrade_cost(base, current, target):
    if base <= 0:
        return 0
    if current < 1:
        return base
    return base * (1.07 ** target - 1.07 ** current) / 0.07


def main():
    constants = {r["key"]: r["value"] for r in table("constants.constants.csv")}
    mobs_per_level = int(constants["mobs_per_level"])
    levels_per_boss = int(constants["levels_per_boss"])
    click_base = int(constants["defaut_click_damage"])
    heroes = [r for r in table("heroes.heroes.csv") if r["isenabled"] == "1"]
    heroes.sort(key=lambda r: float(r["cost"]))
    levels = {int(r["id"]): 0 for r in heroes}
    levels[1] = 1
    taps, gold, level, killed, damage_left = 5, 0.0, 1, 0, hp(1)
    first_hire = first_boss = None
    for second in range(1, 601):
        click = click_base * levels[1] * float(next(r for r in heroes if r["id"] == "1")["dps"])
        dps = sum(float(r["dps"]) * levels[int(r["id"])] for r in heroes if r["type"] == "1")
        damage = taps * click + dps
        while damage > 0:
            hit = min(damage, damage_left)
            damage -= hit
            damage_left -= hit
            if damage_left > 0:
                break
            gold += hp(level) // 10
            killed += 1
            if killed >= mobs_per_level:
                level, killed = level + 1, 0
                if level % levels_per_boss == 0 and first_boss is None:
                    first_boss = second
            damage_left = hp(level)
        while True:
            offers = [(upgrade_cost(float(r["cost"]), levels[int(r["id"])], levels[int(r["id"])] + 1), r) for r in heroes]
            # A hero not yet hired comes first, as the hire button leads a new player there.
            hires = [o for o in offers if levels[int(o[1]["id"])] == 0 and o[0] <= gold]
            price, hero = hires[0] if hires else min(offers, key=lambda o: o[0])
            if price > gold:
                break
            gold -= price
            if levels[int(hero["id"])] == 0 and hero["id"] != "1" and first_hire is None:
                first_hire = second
            levels[int(hero["id"])] += 1
        if first_hire and first_boss:
            break
    print(f"first hero hired after {first_hire} s, first boss met after {first_boss} s")
    return 0 if first_hire and first_hire <= 60 and first_boss and first_boss <= 300 else 1


if __name__ == "__main__":
    sys.exit(main())
