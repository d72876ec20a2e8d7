#!/usr/bin/env python3
"""Writes the enemy line-up of every level, assets/Perfabs/level/level_<N>.json, from the plan in
tools/lineups.json (written by gen_game_config.py: which card stands on which row and column).

Run from anywhere:  python3 tools/gen_levels.py

A line-up is a root node under the scene's bossParent (world origin, no rotation) whose children
are line-up cells: nodes named by the card id with a Card that is not the player's and a
"gezi_cd" child the squad stands on. The cells mirror the player's 7 x 7 board on the far side
of the field: the same columns (col 0 on the player's left), row 0 nearest the player's row 0,
each cell turned to face the player.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen_scene import CELL, COL0_X, ROW0_Z  # noqa: E402  the board's layout
from unitkit import ROOT, load_config, node, r, remove_stale, write  # noqa: E402

PLAN = os.path.join(ROOT, "tools", "lineups.json")
GRID = 7
# Open ground between the player's row 0 and the enemy's row 0, two empty rows wide (the delete
# zone lies there).
ENEMY_ROW0_Z = ROW0_Z + 3 * CELL


def cell_position(row, col):
    return (COL0_X + CELL * col, 0, ENEMY_ROW0_Z + CELL * row)


def lineup(plan, cards):
    level = plan["level"]
    seen = set()
    cells = []
    for c in plan["cells"]:
        row, col, card = c["row"], c["col"], c["card"]
        if not (0 <= row < GRID and 0 <= col < GRID):
            raise SystemExit(f"level {level}: cell {card} at row {row}, col {col} is off the {GRID} x {GRID} grid")
        if (row, col) in seen:
            raise SystemExit(f"level {level}: two cells at row {row}, col {col}")
        if card not in cards:
            raise SystemExit(f"level {level}: card {card} is not in card_data")
        seen.add((row, col))
        cells.append(node(card, r(list(cell_position(row, col))), (0, 180, 0),
                          components=[{"type": "Card", "isUser": False}], children=[node("gezi_cd")]))
    name = plan["template"].rsplit("/", 1)[-1]
    return node(name, children=cells)


def main():
    with open(PLAN, encoding="utf-8") as f:
        plans = json.load(f)["levels"]
    config = load_config()
    cards = {c["id"] for c in config["card_data"]}
    wanted = {lv["perfab_path"] for lv in config["level_config_data"]}
    written = {}
    for plan in plans:
        write(plan["template"], lineup(plan, cards), written)
    missing = sorted(wanted - set(written))
    if missing:
        raise SystemExit("line-ups the configuration names but the plan lacks: " + ", ".join(missing))
    gone = remove_stale(["Perfabs/level"], written)
    print(f"wrote {len(written)} line-ups" + (f", removed {len(gone)} stale ones" if gone else ""))


if __name__ == "__main__":
    main()
