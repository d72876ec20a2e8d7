#!/usr/bin/env python3
"""Writes the game's configuration, assets/myjson/game_config.json, and the enemy line-up plan,
tools/lineups.json (which cards stand where in each level's line-up template).

Run from anywhere:  python3 tools/gen_game_config.py [--sim]
--sim prints a rough pacing estimate (minutes of play to reach each level) instead of writing.

Design in short
- Eight combat classes, each a merge chain of six card tiers. A tier-k card is worth about
  2.2^(k-1) tier-1 cards in a fight (its squad's total hit points and damage both grow by 2.2
  per tier), a little more than the two cards merged into it, so merging always pays.
- Squads of 1, 2, 3, 5, 7, 9 units: the formations of the board cells.
- Enemy line-ups are built from the same cards. Level L is worth about L + 1 tier-1 cards at
  first and 2 * 1.14^(L-1) from level 19 on, with a spike on every fifth level (an elite) and a
  bigger one on every tenth (a boss), and no level is easier than the one before it.
- Income: every soldier card drops gold every 5 seconds; kills drop gold in proportion to the
  value of the enemy line-up.
"""
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_CONFIG = os.path.join(ROOT, "assets", "myjson", "game_config.json")
OUT_LINEUPS = os.path.join(ROOT, "tools", "lineups.json")

EMPTY = "empty"
LEVELS = 50
TIERS = 6
SQUAD = [1, 2, 3, 5, 7, 9]
TIER_VALUE = [2.2 ** k for k in range(TIERS)]
QUALITY = [1, 1, 2, 2, 3, 3]
# Gold per drop every 5 s, and gold paid when a card is thrown away.
ADD_VALUE = [15, 28, 52, 96, 178, 330]
SELL_VALUE = [100, 220, 480, 1000, 2100, 4500]
ADD_CD = 5.0
# Merging a tier into the next is allowed from these game levels.
UPGRADE_FROM = [1, 1, 6, 15, 28]
KILL_GOLD_PER_VALUE = 150
# Lowest game level at which the player can hold each tier (1-based tier index minus one).
MERGE_GATE_LEVEL = [1] + UPGRADE_FROM

# Soldier kinds: class, card prefix, name, hp, attack, attacks per second, reach, speed,
# attack type (1 melee, 2 ranged, 3 pierce), aim type (1 melee first, 2 ranged first), bullet,
# game levels at which tiers 1, 2 and 3 become buyable.
CLASSES = [
    ("daobing", "dao", "Swordsman", 160, 22, 1.0, 1.2, 2.5, 1, 1, EMPTY, (1, 20, 38),
     "Steady blade fighters; strong against spearmen and mages."),
    ("dunbing", "dun", "Shieldbearer", 260, 12, 0.8, 1.2, 2.0, 1, 1, EMPTY, (2, 22, 40),
     "A wall of shields that soaks up arrows."),
    ("gongjianshou", "gong", "Archer", 100, 18, 0.9, 8.0, 2.2, 2, 1, "arrow", (3, 24, 42),
     "Shoots from afar; deadly against spearmen, weak against shields."),
    ("qiangbing", "qiang", "Spearman", 150, 20, 0.8, 2.2, 2.4, 3, 1, EMPTY, (5, 26, 44),
     "Long spears pierce every enemy in a line; cavalry fear them."),
    ("fashi", "fashi", "Mage", 90, 30, 0.5, 7.0, 2.0, 2, 2, "magic_orb", (7, 28, 46),
     "Slow spells that burst over a group; melt shields."),
    ("qishi", "qishi", "Knight", 190, 24, 0.8, 1.4, 4.0, 1, 2, EMPTY, (10, 30, 48),
     "Fast riders that run down archers and engines."),
    ("cike", "cike", "Assassin", 110, 22, 1.4, 1.0, 3.5, 1, 2, EMPTY, (13, 32, 49),
     "Slips past the front line to strike mages and archers."),
    ("toushiche", "tou", "Catapult", 140, 40, 0.35, 10.0, 1.5, 2, 1, "stone", (16, 34, 50),
     "Heavy stones from the back row; crushes shields and crowds."),
]
MELEE = {"daobing", "dunbing", "qiangbing", "qishi", "cike"}

# Damage multiplier of an attacker class (row) against a defender class (column).
POWER_COLUMNS = ["dunbing", "daobing", "fashi", "gongjianshou", "toushiche", "cike", "qishi", "qiangbing",
                 "hero", "boss"]
POWER = {
    "dunbing":      [1.0, 0.9, 1.1, 1.3, 0.8, 1.1, 0.8, 1.0, 0.8, 0.8],
    "daobing":      [0.8, 1.0, 1.3, 1.2, 1.1, 1.0, 0.9, 1.3, 0.9, 0.9],
    "fashi":        [1.4, 1.1, 1.0, 1.0, 0.9, 0.8, 1.2, 1.1, 0.9, 0.9],
    "gongjianshou": [0.6, 1.2, 1.1, 1.0, 1.0, 1.1, 0.8, 1.3, 0.9, 0.9],
    "toushiche":    [1.5, 1.1, 1.0, 1.0, 1.0, 0.6, 0.7, 1.2, 0.8, 1.1],
    "cike":         [0.7, 1.0, 1.5, 1.4, 1.4, 1.0, 0.8, 0.9, 1.0, 1.1],
    "qishi":        [1.0, 1.1, 1.2, 1.4, 1.3, 1.1, 1.0, 0.6, 0.9, 0.9],
    "qiangbing":    [1.0, 0.8, 1.0, 1.0, 1.1, 1.1, 1.6, 1.0, 0.9, 1.0],
    "hero":         [1.1, 1.1, 1.1, 1.1, 1.1, 1.1, 1.1, 1.1, 1.0, 1.2],
    "boss":         [1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.9, 1.0],
}

BULLETS = [
    # id, type (0 single, 1 area), hit radius, flight seconds, name, impact effect, impact sound
    ("arrow", 0, 1.0, 0.8, "Arrow", EMPTY, EMPTY),
    ("magic_orb", 1, 1.5, 1.0, "Magic orb", "Perfabs/particle/magic_hit", EMPTY),
    ("stone", 1, 2.0, 1.4, "Boulder", "Perfabs/particle/boom", "Boom_T"),
    ("hero_arrow", 0, 1.0, 0.6, "Ranger's arrow", EMPTY, EMPTY),
    ("frost_orb", 1, 1.8, 0.9, "Frost orb", "Perfabs/particle/frost_hit", EMPTY),
    ("dark_orb", 1, 2.0, 1.0, "Dark orb", "Perfabs/particle/dark_hit", "Boom_T"),
]

# Skills: id, type (1 blink, 2 charge, 3 spin, 4 arrow rain), damage per hit, cool-down, reach,
# effect template, duration, first-hit moment, description. A spin hits every enemy in reach on
# every frame from its first-hit moment (about 90 hits over 1.5 s at 60 frames per second), so
# its damage per hit is small. Every skill starts a battle on its cool-down, so enemy skills are
# kept short enough to fire before their owner falls.
SKILLS = [
    ("skill_blink", 1, 0, 5.0, 9.0, "Perfabs/skill/blink", 0, 0, "Blinks next to its target."),
    ("skill_charge", 2, 600, 6.0, 4.0, "Perfabs/skill/charge", 0, 0, "A crushing charge on one enemy."),
    ("skill_whirlwind", 3, 5, 9.0, 2.5, "Perfabs/skill/whirlwind", 2.0, 0.5,
     "Spins for two seconds, cutting every enemy around."),
    ("skill_arrow_rain", 4, 260, 8.0, 3.0, "Perfabs/skill/arrow_rain", 0, 0,
     "A rain of arrows on the target and everyone near it."),
    ("skill_meteor", 4, 420, 10.0, 3.5, "Perfabs/skill/meteor", 0, 0, "Calls a meteor down on a crowd."),
    ("passive_swift", 0, 0, 0, 0, EMPTY, 0, 0, "Swift Feet: moves faster than any soldier."),
    ("passive_guard", 0, 0, 0, 0, EMPTY, 0, 0, "Iron Guard: shrugs off blows that fell lesser men."),
    ("passive_fury", 0, 0, 0, 0, EMPTY, 0, 0, "Battle Fury: grows stronger with every level."),
    ("passive_eagle", 0, 0, 0, 0, EMPTY, 0, 0, "Eagle Eye: sees and strikes from afar."),
    ("passive_wisdom", 0, 0, 0, 0, EMPTY, 0, 0, "Ancient Wisdom: spells cut deeper."),
    ("elite_charge", 2, 400, 5.0, 3.0, "Perfabs/skill/charge", 0, 0, "A shield bash on one enemy."),
    ("elite_spin", 3, 2, 6.0, 2.2, "Perfabs/skill/whirlwind", 1.6, 0.4, "A short blade storm."),
    ("elite_storm", 4, 300, 6.0, 3.0, "Perfabs/skill/meteor", 0, 0, "Lightning over a crowd."),
    ("elite_ram", 2, 900, 6.0, 10.0, "Perfabs/skill/charge", 0, 0, "A battering shot at one target."),
    ("elite_shadow_step", 1, 0, 4.0, 8.0, "Perfabs/skill/blink", 0, 0, "Steps through the shadows to its prey."),
    ("boss_cleave", 3, 3, 5.0, 3.0, "Perfabs/skill/whirlwind", 2.5, 0.5, "The warlord spins his axe."),
    ("boss_quake", 2, 1800, 5.0, 4.0, "Perfabs/skill/quake", 0, 0, "A ground-shaking blow."),
    ("boss_curse", 4, 700, 6.0, 4.0, "Perfabs/skill/curse", 0, 0, "A curse that rots a whole squad."),
    ("boss_flame", 3, 12, 6.0, 3.5, "Perfabs/skill/flame", 3.0, 0.5, "A ring of dragon fire."),
    ("boss_doom", 4, 2500, 6.0, 4.5, "Perfabs/skill/doom", 0, 0, "Hellfire falls from the sky."),
]

# Heroes: id, name, combat numbers, attack and aim type, bullet, active and passive skill, card
# prices, description.
HEROES = [
    ("hero_blade", "Blade Dancer", 2100, 130, 1.3, 1.3, 3.8, 1, 2, EMPTY, "skill_blink", "passive_swift",
     "A duelist who appears behind the enemy's archers."),
    ("hero_knight", "Iron Vanguard", 3600, 100, 0.9, 1.5, 3.0, 1, 1, EMPTY, "skill_charge", "passive_guard",
     "Leads the charge and breaks the enemy front."),
    ("hero_whirl", "Storm Berserker", 2800, 120, 1.0, 1.3, 3.2, 1, 1, EMPTY, "skill_whirlwind", "passive_fury",
     "A whirlwind of steel in the middle of the fight."),
    ("hero_ranger", "Sky Ranger", 1700, 110, 1.0, 9.0, 2.6, 2, 1, "hero_arrow", "skill_arrow_rain", "passive_eagle",
     "Rains arrows on the enemy's thickest squad."),
    ("hero_sage", "Frost Sage", 1500, 150, 0.6, 8.0, 2.2, 2, 2, "frost_orb", "skill_meteor", "passive_wisdom",
     "A sorcerer whose meteors end battles."),
]

# The game level from which each hero may be sent to the board.
HERO_UNLOCK = {"hero_blade": 1, "hero_knight": 2, "hero_whirl": 4, "hero_ranger": 6, "hero_sage": 9}

# Elites (every fifth level) and bosses (every tenth): id, card id, name, class, appearing level,
# attack type, aim type, bullet, active skill, reach, attacks per second, speed, description.
ELITES = [
    ("elite_captain", "elite_1", "Shield Captain", "dunbing", 5, 1, 1, EMPTY, "elite_charge", 1.4, 0.8, 2.0,
     "Commands the shield wall."),
    ("elite_blademaster", "elite_2", "Blade Master", "daobing", 15, 1, 1, EMPTY, "elite_spin", 1.4, 1.1, 2.8,
     "Cuts through squads in a storm of blades."),
    ("elite_archmage", "elite_3", "Archmage", "fashi", 25, 2, 2, "dark_orb", "elite_storm", 8.0, 0.6, 2.0,
     "Lightning from the back row."),
    ("elite_chariot", "elite_4", "War Chariot", "toushiche", 35, 2, 1, "stone", "elite_ram", 11.0, 0.4, 1.6,
     "A siege engine with a battering ram."),
    ("elite_shadow", "elite_5", "Shadow Lord", "cike", 45, 1, 2, EMPTY, "elite_shadow_step", 1.1, 1.6, 4.0,
     "Hunts heroes and mages from the shadows."),
]
BOSSES = [
    ("boss_warlord", "boss_1", "Goblin Warlord", 10, 1, 1, EMPTY, "boss_cleave", 1.8, 0.9, 2.4,
     "The goblins' chief, spinning a huge axe."),
    ("boss_golem", "boss_2", "Stone Golem", 20, 1, 1, EMPTY, "boss_quake", 2.0, 0.6, 1.6,
     "A mountain that walks; its blows shake the ground."),
    ("boss_lich", "boss_3", "Lich King", 30, 2, 2, "dark_orb", "boss_curse", 9.0, 0.7, 1.8,
     "Curses whole squads from afar."),
    ("boss_dragon", "boss_4", "Dragon Knight", 40, 1, 2, EMPTY, "boss_flame", 2.0, 1.0, 3.5,
     "Rides through the lines in a ring of fire."),
    ("boss_demon", "boss_5", "Demon Emperor", 50, 1, 1, EMPTY, "boss_doom", 2.2, 1.0, 2.6,
     "The last enemy: hellfire and a blade."),
]

# Reference squad numbers of one tier-1 value unit (used to size heroes, elites and bosses).
REF_HP, REF_DPS = 160.0, 22.0
# An elite or a boss holds its share of the line-up's value in one body with a skill, which
# fights far above the same value spread over squads: the balance runs showed the boss levels as
# walls of fifteen to forty tries. Their numbers are scaled down by this much (their kill gold
# is not).
CONCENTRATION = 0.7


def lineup_value(level):
    # One more squad per level at first, then 14% more per level.
    base = max(1.0 + level, 2.0 * 1.14 ** (level - 1))
    if level % 10 == 0:
        return base * 1.10
    if level % 5 == 0:
        return base * 1.05
    return base


def unit_value(hp, attack, rate):
    return math.sqrt(hp * attack * rate / (REF_HP * REF_DPS))


def showcase_camera(units, scale=1.0):
    spread = 1.0 if units <= 1 else 1.6 if units <= 3 else 2.2
    return ([0.0, round(1.2 * scale + 0.4 * spread, 2), round(2.6 * scale + 1.2 * spread, 2)], [15.0, 180.0, 0.0])


def soldier_record(**fields):
    record = {
        "id": "", "level": 1, "name_icon": EMPTY, "name": "", "quality": 1, "hp": 0, "type": 0,
        "limite_level": 1, "prices_num": 0, "gold_num": 0, "scale": 1.0, "defense": 0.0,
        "passive_skill": EMPTY, "info": "", "active_skill": EMPTY, "aim_type": 1, "attack_type": 1,
        "attack_range": 1.0, "attack_cd": 1.0, "move_speed": 2.0, "attack": 0.0, "perfab_path": "",
        "icon_hero_bar": EMPTY, "icon_hero_skill": EMPTY, "bullet": EMPTY, "skin_b": EMPTY, "skin_r": EMPTY,
        "do_fight": 0, "soldier_type": "", "add_gold": 0,
    }
    record.update(fields)
    return record


def card_record(**fields):
    record = {
        "id": "", "type": 0, "name": "", "level": 1, "next_id": EMPTY, "hero_num": 1, "hero_id": "",
        "unlock_type": 0, "unlock_value": 0, "upgrade_type": 0, "upgrade_value": 0, "add_cd": 0.0,
        "add_value": 0, "sell_value": 0, "camera_pos": [0.0, 1.6, 3.8], "camera_rotate": [15.0, 180.0, 0.0],
    }
    record.update(fields)
    return record


def build_soldiers_and_cards():
    soldiers, cards = [], []
    for (cls, prefix, name, hp, atk, rate, reach, speed, atype, aim, bullet, unlocks, info) in CLASSES:
        for k in range(TIERS):
            n = SQUAD[k]
            per_unit = TIER_VALUE[k] / n
            soldiers.append(soldier_record(
                id=f"{cls}_{k + 1}", level=k + 1, name_icon=f"Texture/name/{cls}", name=name,
                quality=QUALITY[k], hp=round(hp * per_unit), type=0, scale=round(1.0 + 0.06 * k, 2),
                defense=float(k), info=info, aim_type=aim, attack_type=atype, attack_range=reach,
                attack_cd=rate, move_speed=speed, attack=round(atk * per_unit, 1),
                perfab_path=f"Perfabs/soldier/{cls}", bullet=bullet, soldier_type=cls,
                add_gold=round(KILL_GOLD_PER_VALUE * TIER_VALUE[k] / n)))
            pos, rot = showcase_camera(n)
            buy_level = unlocks[k] if k < len(unlocks) else 0
            cards.append(card_record(
                id=f"{prefix}_{k + 1}", type=0, name=f"{name} Lv{k + 1}", level=k + 1,
                next_id=f"{prefix}_{k + 2}" if k + 1 < TIERS else EMPTY, hero_num=n, hero_id=f"{cls}_{k + 1}",
                unlock_type=1 if buy_level else 0, unlock_value=buy_level,
                upgrade_type=1 if k + 1 < TIERS else 0, upgrade_value=UPGRADE_FROM[k] if k + 1 < TIERS else 0,
                add_cd=ADD_CD, add_value=ADD_VALUE[k], sell_value=SELL_VALUE[k], camera_pos=pos, camera_rotate=rot))
    for (hid, name, hp, atk, rate, reach, speed, atype, aim, bullet, active, passive, info) in HEROES:
        soldiers.append(soldier_record(
            id=hid, level=1, name_icon=f"Texture/name/{hid}", name=name, quality=4, hp=hp, type=1,
            limite_level=10, prices_num=2, gold_num=2000, scale=1.3, defense=10.0, passive_skill=passive,
            info=info, active_skill=active, aim_type=aim, attack_type=atype, attack_range=reach, attack_cd=rate,
            move_speed=speed, attack=float(atk), perfab_path=f"Perfabs/hero/{hid}",
            icon_hero_bar=f"Texture/hero/{hid}_bar", icon_hero_skill=f"Texture/hero/{hid}_skill", bullet=bullet,
            soldier_type="hero", add_gold=2000))
        pos, rot = showcase_camera(1, 1.3)
        # Heroes join the board from the game level their card names.
        cards.append(card_record(id=hid, type=1, name=name, level=1, hero_num=1, hero_id=hid,
                                 unlock_type=1, unlock_value=HERO_UNLOCK[hid], camera_pos=pos, camera_rotate=rot))
    for (sid, cid, name, cls, level, atype, aim, bullet, skill, reach, rate, speed, info) in ELITES:
        value = 0.25 * lineup_value(level)
        hp = round(REF_HP * value * CONCENTRATION * 1.6)
        atk = round(REF_DPS * value * CONCENTRATION / 1.6 / rate, 1)
        soldiers.append(soldier_record(
            id=sid, level=level, name_icon=f"Texture/name/{sid}", name=name, quality=3, hp=hp, type=2,
            scale=1.5, defense=5.0, info=info, active_skill=skill, aim_type=aim, attack_type=atype,
            attack_range=reach, attack_cd=rate, move_speed=speed, attack=atk, perfab_path=f"Perfabs/elite/{sid}",
            bullet=bullet, soldier_type=cls, add_gold=round(KILL_GOLD_PER_VALUE * value)))
        pos, rot = showcase_camera(1, 1.5)
        cards.append(card_record(id=cid, type=2, name=name, level=level, hero_num=1, hero_id=sid,
                                 camera_pos=pos, camera_rotate=rot))
    for (sid, cid, name, level, atype, aim, bullet, skill, reach, rate, speed, info) in BOSSES:
        value = 0.35 * lineup_value(level)
        hp = round(REF_HP * value * CONCENTRATION * 2.0)
        atk = round(REF_DPS * value * CONCENTRATION / 2.0 / rate, 1)
        soldiers.append(soldier_record(
            id=sid, level=level, name_icon=f"Texture/name/{sid}", name=name, quality=5, hp=hp, type=3,
            scale=2.0, defense=20.0, info=info, active_skill=skill, aim_type=aim, attack_type=atype,
            attack_range=reach, attack_cd=rate, move_speed=speed, attack=atk, perfab_path=f"Perfabs/boss/{sid}",
            icon_hero_bar=f"Texture/hero/{sid}_bar", icon_hero_skill=f"Texture/hero/{sid}_skill", bullet=bullet,
            soldier_type="boss", add_gold=round(KILL_GOLD_PER_VALUE * value)))
        pos, rot = showcase_camera(1, 2.0)
        cards.append(card_record(id=cid, type=3, name=name, level=level, hero_num=1, hero_id=sid,
                                 camera_pos=pos, camera_rotate=rot))
    return soldiers, cards


def build_bullets():
    return [{"id": b, "type": t, "range": r, "time": tm, "name": n,
             "perfab_path": f"Perfabs/bullet/{b}", "particle_path": p, "sound": s}
            for (b, t, r, tm, n, p, s) in BULLETS]


def build_skills():
    out = []
    for (sid, t, atk, cd, reach, path, dur, first, info) in SKILLS:
        out.append({"id": sid, "icon": f"Texture/skill/{sid}",
                    "type": t, "info": info, "attack": float(atk), "attack_cd": cd, "attack_range": reach,
                    "perfab_path": path, "skill_time": float(dur), "do_attack_time": float(first)})
    return out


def build_upgrades():
    out = []
    for (hid, _name, hp, atk, rate, *_rest) in HEROES:
        out.append({"id": hid, "hp": round(hp * 0.08), "attack_range": 0.0, "attack_cd": round(rate * 0.02, 3),
                    "move_speed": 0.0, "attack": round(atk * 0.08, 1), "defense": 2.0, "prices_num": 1,
                    "gold_num": 1500})
    return out


# ---- enemy line-ups

def class_pool(level):
    """Classes the enemy fields at a level: those the player can buy, plus one preview class."""
    known = [c for c in CLASSES if c[11][0] <= level]
    upcoming = [c for c in CLASSES if c[11][0] > level]
    if level >= 4 and upcoming:
        known.append(upcoming[0])
    return known


def build_lineups():
    rng = random.Random(20240611)
    plans = []
    last_value = 0.0
    for level in range(1, LEVELS + 1):
        target = lineup_value(level)
        cells = []
        special = None
        if level % 10 == 0:
            boss = next(b for b in BOSSES if b[3] == level)
            special = (boss[1], 0.35 * lineup_value(level), False)
        elif level % 5 == 0:
            elite = next(e for e in ELITES if e[4] == level)
            special = (elite[1], 0.25 * lineup_value(level), elite[3] not in MELEE)
        remaining = target - (special[1] if special else 0.0)
        # Top tier: about six squads of it fill the line-up, and never a tier the player cannot
        # merge yet at this level.
        tmax = 1
        while tmax < TIERS and remaining / TIER_VALUE[tmax] >= 6 and level >= MERGE_GATE_LEVEL[tmax]:
            tmax += 1
        pool = class_pool(level)
        total = special[1] if special else 0.0
        picks = []
        while remaining > 0.5:
            tier = tmax
            # Mix in the tier below so line-ups are not uniform walls.
            if tier > 1 and rng.random() < 0.35:
                tier -= 1
            while tier > 1 and TIER_VALUE[tier - 1] > remaining + 0.5:
                tier -= 1
            cls = rng.choice(pool)
            picks.append((cls, tier))
            remaining -= TIER_VALUE[tier - 1]
            total += TIER_VALUE[tier - 1]
        # Never easier than the level before.
        while total <= last_value * 1.02:
            cls = rng.choice(pool)
            picks.append((cls, 1))
            total += TIER_VALUE[0]
        last_value = total
        # Melee squads stand in the front rows, ranged ones behind them (row 0 faces the player).
        front = [p for p in picks if p[0][0] in MELEE]
        back = [p for p in picks if p[0][0] not in MELEE]
        front.sort(key=lambda p: -p[1])
        back.sort(key=lambda p: -p[1])
        slots_front = [(r, c) for r in (0, 1, 2) for c in (3, 2, 4, 1, 5, 0, 6)]
        slots_back = [(r, c) for r in (4, 5, 6, 3) for c in (3, 2, 4, 1, 5, 0, 6)]
        used = set()

        def place(card, slots):
            for slot in slots:
                if slot not in used:
                    used.add(slot)
                    cells.append({"card": card, "row": slot[0], "col": slot[1]})
                    return
            raise SystemExit(f"level {level}: no room left in the line-up grid")

        if special:
            place(special[0], [(4, 3)] if special[2] else [(1, 3)])
        for (cls, tier) in front:
            place(f"{cls[1]}_{tier}", slots_front + slots_back)
        for (cls, tier) in back:
            place(f"{cls[1]}_{tier}", slots_back + slots_front)
        if level == 1:
            # The first battle is the new player's first minute: one shield squad that the
            # starting swordsman beats on its own. The draw above still runs, so every later
            # line-up stays as it was.
            cells = [{"card": "dun_1", "row": 0, "col": 3}]
            total = TIER_VALUE[0]
        plans.append({"level": level, "template": f"Perfabs/level/level_{level}", "value": round(total, 2),
                      "cells": cells})
    return plans


# ---- the daily systems

def build_tasks():
    def task(tid, info, typ, value, exp, gold, diamond, killer=EMPTY, killed=EMPTY):
        return {"id": tid, "info": info, "killer": killer, "killed": killed, "type": typ, "value": value,
                "exp": exp, "gold": gold, "diamond": diamond}
    return [
        task("task_kill_swordsmen", "Defeat 30 enemy swordsmen.", 0, 30, 20, 1500, 5, killed="daobing"),
        task("task_kill_by_archers", "Let your archers defeat 20 enemies.", 0, 20, 20, 1500, 5, killer="gongjianshou"),
        task("task_shields_vs_spears", "Let your shieldbearers defeat 10 enemy spearmen.", 0, 10, 25, 2000, 8,
             killer="dunbing", killed="qiangbing"),
        task("task_win", "Win 3 battles.", 1, 3, 25, 2000, 10),
        task("task_offline", "Collect 3000 gold of offline income.", 2, 3000, 15, 1000, 5),
        task("task_recruit", "Recruit 10 soldiers.", 4, 10, 15, 1200, 5),
        task("task_merge", "Merge soldiers 8 times.", 5, 8, 20, 1500, 5),
        task("task_hero_skill", "Use hero skills 5 times.", 6, 5, 20, 1500, 8),
        task("task_upgrade_hero", "Upgrade a hero once.", 7, 1, 25, 2000, 10),
        task("task_open_box", "Open 2 treasure chests.", 8, 2, 15, 1000, 5),
        task("task_gacha", "Spin the wheel once.", 9, 1, 10, 800, 3),
    ]


def build_shop():
    shops = [
        {"id": "shop_daily", "type": "daily", "limit": 3, "arr_id": ["daily_gold", "daily_diamond"]},
        {"id": "shop_box", "type": "box", "limit": 0,
         "arr_id": ["offer_box_senior", "offer_box_epic", "offer_box_legend"]},
        {"id": "shop_gold", "type": "gold", "limit": 0, "arr_id": ["gold_pack_small", "gold_pack_medium",
                                                                  "gold_pack_large"]},
    ]

    def reward(rid, gold=0, diamond=0, other_gold=0, cost=0, free_card=0, box_id=EMPTY, icon=EMPTY):
        return {"id": rid, "gold": gold, "diamond": diamond, "other_gold": other_gold, "diamond_cost": cost,
                "free_card": free_card, "box_id": box_id, "icon": icon}
    rewards = [
        reward("daily_gold", gold=2000, free_card=1, icon="Texture/shop/daily_gold"),
        reward("daily_diamond", diamond=20, icon="Texture/shop/daily_diamond"),
        reward("offer_box_senior", cost=60, box_id="box_senior", icon="Texture/UI/gaoji"),
        reward("offer_box_epic", cost=150, box_id="box_epic", icon="Texture/UI/shishi"),
        reward("offer_box_legend", cost=300, box_id="box_legend", icon="Texture/UI/chuanqi"),
        reward("gold_pack_small", gold=5000, cost=20, icon="Texture/shop/gold_small"),
        reward("gold_pack_medium", gold=20000, other_gold=2000, cost=60, icon="Texture/shop/gold_medium"),
        reward("gold_pack_large", gold=60000, other_gold=10000, cost=150, icon="Texture/shop/gold_large"),
    ]
    boxes = [
        {"id": "box_senior", "quality": 0, "info": "Senior chest: gold and a few soldiers.", "min_gold": 2000,
         "max_gold": 5000, "solider_min": 2, "solider_max": 3, "solider_ratio": 50, "hero_min": 0, "hero_max": 1,
         "hero_ratio": 20, "icon": "Texture/UI/box_senior"},
        {"id": "box_epic", "quality": 1, "info": "Epic chest: more soldiers and a good chance of a hero.",
         "min_gold": 6000, "max_gold": 12000, "solider_min": 3, "solider_max": 5, "solider_ratio": 50,
         "hero_min": 0, "hero_max": 1, "hero_ratio": 60, "icon": "Texture/UI/box_epic"},
        {"id": "box_legend", "quality": 2, "info": "Legendary chest: a hero for sure and an army of soldiers.",
         "min_gold": 15000, "max_gold": 30000, "solider_min": 5, "solider_max": 8, "solider_ratio": 60,
         "hero_min": 1, "hero_max": 2, "hero_ratio": 50, "icon": "Texture/UI/box_legend"},
    ]
    return shops, rewards, boxes


def build_sigin():
    days = [(1000, 0, 0, 0), (0, 20, 0, 0), (0, 0, 2, 0), (3000, 0, 0, 0), (0, 50, 0, 0), (2000, 0, 3, 0),
            (0, 50, 0, 1), (5000, 0, 0, 1)]
    return [{"id": f"sigin_{i + 1}", "gold": g, "diamond": d, "card_s": s, "card_h": h,
             "icon": f"Texture/sigin/day_{i + 1}"} for i, (g, d, s, h) in enumerate(days)]


def build_gacha():
    slots = [(1000, 0, 0, 0, 25), (0, 10, 0, 0, 15), (0, 0, 1, 0, 20), (3000, 0, 0, 0, 10), (0, 0, 0, 1, 5),
             (0, 30, 0, 0, 5), (0, 0, 2, 0, 12), (8000, 0, 0, 0, 8)]
    return [{"id": f"gacha_{i + 1}", "gold": g, "diamond": d, "card_s": s, "card_h": h, "weight": w,
             "icon": f"Texture/gacha/slot_{i + 1}"} for i, (g, d, s, h, w) in enumerate(slots)]


def build_tutorial():
    def step(sid, info, end_type, end_value, mask, nxt, resume):
        return {"id": sid, "info": info, "end_type": end_type, "end_value": end_value, "mask_path": mask,
                "next_step": nxt, "off_line_step": resume}
    # Restarting resumes at a step that makes sense without the screen that was open.
    return [
        step("tutorial_buy", "Tap the recruit button to buy a soldier.", "action", "btnGetNewCard",
             "MainUI/btnGetNewCard", "tutorial_close_card", "tutorial_buy"),
        step("tutorial_close_card", "Close the new soldier's card.", "action", "btnClose", "RewardUI/btnClose",
             "tutorial_merge", "tutorial_merge"),
        step("tutorial_merge", "Drag a soldier onto an equal one to merge them.", "time", "8", EMPTY,
             "tutorial_start", "tutorial_merge"),
        step("tutorial_start", "Tap the battle button to fight.", "action", "btnStartGame", "MainUI/btnStartGame",
             "tutorial_back", "tutorial_start"),
        step("tutorial_back", "Win the battle and return to your camp.", "action", "GAME_STATE_MAIN", EMPTY,
             "tutorial_done", "tutorial_done"),
        step("tutorial_done", "The tutorial is complete.", "action", EMPTY, EMPTY, "finish", "tutorial_done"),
    ]


def build_sounds():
    return [
        {"id": "Soldier_Attack", "info": "Clash of weapons while soldiers fight.", "path": "Sound/soldier_attack",
         "volume": 0.6, "loop": 0},
        {"id": "BGM_Mian", "info": "Main camp music.", "path": "Sound/bgm_main", "volume": 0.5, "loop": 1},
        {"id": "Battle_Start", "info": "Horn at the start of a battle.", "path": "Sound/battle_start", "volume": 0.8,
         "loop": 0},
        {"id": "Boom_T", "info": "A heavy impact.", "path": "Sound/boom", "volume": 0.7, "loop": 0},
        {"id": "Fail", "info": "Defeat.", "path": "Sound/fail", "volume": 0.8, "loop": 0},
        {"id": "Success", "info": "Victory fanfare.", "path": "Sound/success", "volume": 0.8, "loop": 0},
    ]


def build_attack_power():
    return [dict([("id", row)] + list(zip(POWER_COLUMNS, POWER[row]))) for row in POWER_COLUMNS]


def self_check(config):
    """Red (enemy) models are found by class name inside a unit's model path, so heroes, elites and
    bosses must not carry a class name in theirs or they would turn into plain soldiers."""
    classes = [c[0] for c in CLASSES]
    for s in config["soldier_data"]:
        if s["type"] != 0:
            clash = [c for c in classes if c in s["perfab_path"]]
            if clash:
                raise SystemExit(f"{s['id']}: model path {s['perfab_path']} contains the class name {clash[0]}")


def build():
    soldiers, cards = build_soldiers_and_cards()
    lineups = build_lineups()
    shops, rewards, boxes = build_shop()
    config = {
        "soldier_data": soldiers,
        "bullet_data": build_bullets(),
        "card_data": cards,
        "skill_data": build_skills(),
        "upgrade_data": build_upgrades(),
        "level_config_data": [{"id": f"level_{p['level']}", "show_level": p["level"], "perfab_path": p["template"]}
                              for p in lineups],
        "sound_data": build_sounds(),
        "task_data": build_tasks(),
        "shop_data": shops,
        "reward_data": rewards,
        "box_data": boxes,
        "sigin_data": build_sigin(),
        "gacha_data": build_gacha(),
        "tutorial_data": build_tutorial(),
        "attack_power": build_attack_power(),
    }
    self_check(config)
    return config, lineups


def dump_lists(obj):
    """One record per line: readable, and a changed record shows as one changed line."""
    parts = []
    for key, records in obj.items():
        body = ",\n".join("    " + json.dumps(r, ensure_ascii=False) for r in records)
        parts.append(f'  "{key}": [\n{body}\n  ]')
    return "{\n" + ",\n".join(parts) + "\n}\n"


# ---- rough pacing estimate

def simulate(config, lineups):
    """Minutes of active play to reach each level: idle income, greedy buying and merging, a battle
    whenever the board is clearly stronger than the next line-up. Heroes and daily rewards are left
    out, so real play is faster."""
    rng = random.Random(7)
    cards = {c["id"]: c for c in config["card_data"]}
    soldier_cards = [c for c in config["card_data"] if c["type"] == 0]
    cells_at = lambda lv: 9 + (11 if lv >= 10 else 0) + (15 if lv >= 20 else 0) + (7 if lv >= 30 else 0) + (
        7 if lv >= 40 else 0)
    board = ["dao_1"]
    gold, level, bought, t = 2400, 1, 1, 0.0
    reached = {1: 0.0}
    value = lambda: sum(TIER_VALUE[cards[c]["level"] - 1] for c in board)
    while level < LEVELS and t < 60 * 60 * 60:
        t += 10
        gold += sum(cards[c]["add_value"] for c in board) * 10 / ADD_CD
        pool = [c["id"] for c in soldier_cards if c["unlock_type"] == 1 and level >= c["unlock_value"]]
        while len(board) < cells_at(level) and gold >= min(15000, bought * 420):
            gold -= min(15000, bought * 420)
            bought += 1
            board.append(rng.choice(pool))
        merged = True
        while merged:
            merged = False
            seen = {}
            for i, c in enumerate(board):
                card = cards[c]
                if c in seen and card["next_id"] != EMPTY and card["upgrade_type"] == 1 and level >= card[
                        "upgrade_value"]:
                    j = seen.pop(c)
                    board[j] = card["next_id"]
                    del board[i]
                    merged = True
                    break
                seen[c] = i
        # A full board that cannot merge: sell the weakest card to make room.
        if len(board) >= cells_at(level) and gold >= min(15000, bought * 420):
            weakest = min(range(len(board)), key=lambda i: cards[board[i]]["level"])
            gold += cards[board[weakest]]["sell_value"]
            del board[weakest]
        if value() >= 1.15 * lineups[level - 1]["value"]:
            gold += KILL_GOLD_PER_VALUE * lineups[level - 1]["value"]
            t += 40
            level += 1
            reached[level] = t / 60
    for lv in sorted(reached):
        print(f"level {lv:2d}: {reached[lv]:7.1f} min   line-up value {lineups[lv - 1]['value']:7.1f}")


def main():
    config, lineups = build()
    if "--sim" in sys.argv:
        simulate(config, lineups)
        return
    with open(OUT_CONFIG, "w", encoding="utf-8") as f:
        f.write(dump_lists(config))
    with open(OUT_LINEUPS, "w", encoding="utf-8") as f:
        f.write("{\n  \"grid\": \"7 x 7 enemy cells; row 0 faces the player, col 0 is the left edge\",\n"
                "  \"levels\": [\n" +
                ",\n".join("    " + json.dumps(p, ensure_ascii=False) for p in lineups) + "\n  ]\n}\n")
    print(f"wrote {os.path.relpath(OUT_CONFIG, ROOT)} and {os.path.relpath(OUT_LINEUPS, ROOT)}")


if __name__ == "__main__":
    main()
