#!/usr/bin/env python3
"""Writes the long regular tables for ten years of play into OUTPUT_FOLDER: a daily boss for every
day, and the week schedules of the weekly ratings, the boss sieges, the labyrinths and the card
battler's leagues. The packing step lays them over
content/tables.

    schedules.py CONTENT_FOLDER OUTPUT_FOLDER
"""
import csv
import datetime
import os
import re
import sys

# Week numbers count whole weeks since the first ratings Monday, from 500.
FIRST_MONDAY = datetime.date(2026, 3, 30)
FIRST_WEEK = 500
WEEKS = 522
DAYS = WEEKS * 7


def read(content, name):
    with open(os.path.join(content, "tables", name), newline="") as f:
        return list(csv.DictReader(f, delimiter=";"))


def write(folder, name, header, rows):
    path = os.path.join(folder, name)
    with open(path + ".part", "w", newline="") as f:
        f.write(";".join(header) + "\n")
        for row in rows:
            f.write(";".join(str(row[c]) for c in header) + "\n")
    os.replace(path + ".part", path)


def number(value):
    """Digits below a million, otherwise mantissa and exponent ("2.5e7"), never "e+"."""
    if value < 10**6:
        return str(int(value))
    exponent = len(str(int(value))) - 1
    return f"{value / 10**exponent:.4g}e{exponent}"


def boss_sprite(content, models, boss):
    # The day's icon is the boss's own art, the first monster or boss sprite its scene model draws.
    with open(os.path.join(content, "scene", "models", models[boss] + ".xml"), encoding="utf-8") as model:
        found = re.search(r'sprite="((?:monster|boss)_[a-z_]+)"', model.read())
    if found is None:
        raise SystemExit(f"the model of boss {boss} draws no monster sprite")
    return found.group(1)


def daily_bosses(content):
    levels = read(content, "levels.levels.csv")
    models = {int(mob["id"]): mob["modelid"] for mob in read(content, "mobs.mobs.csv")}
    bosses_by_setting = {}
    for level in levels:
        bosses_by_setting.setdefault(int(level["setting"]), []).append(int(level["bosses"]))
    settings = sorted(bosses_by_setting)
    rows = []
    for day in range(DAYS):
        setting = settings[day % len(settings)]
        bosses = sorted(set(bosses_by_setting[setting]))
        boss = bosses[(day // len(settings)) % len(bosses)]
        # The boss grows with the weeks so that it stays a clan's task.
        hp = 10**6 * (1.02 ** (day // 7)) * (1 + setting)
        rows.append(dict(id=day + 1, settingid=setting, bossid=boss, iconid=boss_sprite(content, models, boss), hp=number(hp),
                         armor=0, power=100 + day // 7, ishidden=0, isenabled=1))
    return rows


def rating_weeks():
    # Three ratings take turns week by week.
    return [dict(id=w + 1, week=FIRST_WEEK + w, ratingid=1 + w % 3, ishidden=0, isenabled=1) for w in range(WEEKS)]


def labyrinth_weeks(content):
    # The enabled labyrinths take turns week by week in every realm.
    labyrinths = [int(row["id"]) for row in read(content, "labyrinth.labirints.csv") if row["isenabled"] == "1"]
    return [dict(id=w + 1, week=FIRST_WEEK + w, labid=labyrinths[w % len(labyrinths)], ishidden=0, isenabled=1)
            for w in range(WEEKS)]


def siege_weeks(content):
    # The enabled boss sieges take turns week by week in every realm.
    sieges = [int(row["id"]) for row in read(content, "bb_boss_event.sieges.csv") if row["isenabled"] == "1"]
    return [dict(id=w + 1, week=FIRST_WEEK + w, siegeid=sieges[w % len(sieges)], ishidden=0, isenabled=1)
            for w in range(WEEKS)]


def league_weeks(content):
    # Every league week gives each league the place rewards of the committed table's first week.
    first = read(content, "bb_battler_leagues.weeks.csv")[0]
    leagues = [column for column in first if column.isdigit()]
    header = ["id", "week"] + leagues + ["ishidden", "isenabled"]
    rows = [dict(first, id=FIRST_WEEK + w, week=FIRST_WEEK + w, ishidden=0, isenabled=1) for w in range(WEEKS)]
    return header, rows


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    content, output = sys.argv[1], sys.argv[2]
    os.makedirs(output, exist_ok=True)
    write(output, "dailybosses.events.csv",
          ["id", "settingid", "bossid", "iconid", "hp", "armor", "power", "ishidden", "isenabled"], daily_bosses(content))
    write(output, "ratings.weeks.csv", ["id", "week", "ratingid", "ishidden", "isenabled"], rating_weeks())
    write(output, "bb_boss_event.weeks.csv", ["id", "week", "siegeid", "ishidden", "isenabled"], siege_weeks(content))
    write(output, "labyrinth.weeks.csv", ["id", "week", "labid", "ishidden", "isenabled"], labyrinth_weeks(content))
    write(output, "bb_battler_leagues.weeks.csv", *league_weeks(content))
    return 0


if __name__ == "__main__":
    sys.exit(main())
