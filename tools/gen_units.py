#!/usr/bin/env python3
"""Writes every unit model, bullet and skill effect template the configuration names:

  assets/Perfabs/soldier/<class>.json             one body per combat class (blue, the player's)
  assets/Perfabs/soldier/red/<class>lv2.json      the enemy's variant of it (dunbing: lv6), a re-colour patch
  assets/Perfabs/hero|elite|boss/<id>.json        heroes and elites patch a class body, bosses have their own
  assets/Perfabs/bullet/<id>.json                 the flying model of each bullet kind
  assets/Perfabs/skill/<name>.json                the one-shot effects skills place

Run from anywhere:  python3 tools/gen_units.py
Speeds, reaches, bullets and skills are read from assets/myjson/game_config.json, so run it again
after tools/gen_game_config.py. The figures live in unitbodies.py and unitbosses.py, the effects in
unitfx.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import unitbodies as b  # noqa: E402
import unitfx as fx  # noqa: E402
from unitbosses import BOSS_BODIES, axe, horns  # noqa: E402
from unitkit import (GOLD, TEAMS, check_unique_names, load_config, node, remove_stale, resolve, scaled,  # noqa: E402
                     team_patch, triangles, write)

BLUE, RED = TEAMS["blue"], TEAMS["red"]
# The figures are modelled about a unit tall; they are written this much larger so that a
# lone tier-1 soldier stands out on its board cell while a squad of nine (at 0.6 apart, grown by
# its tier) only just overlaps.
MODEL_SCALE = 1.1
EMPTY = "empty"

# The enemy's model of each class, as the code derives it from the class name.
RED_VARIANT = {"daobing": "daobinglv2", "cike": "cikelv2", "dunbing": "dunbinglv6", "fashi": "fashilv2",
               "gongjianshou": "gongjianshoulv2", "qiangbing": "qiangbinglv2", "qishi": "qishilv2",
               "toushiche": "toushichelv2"}

# Attack clip per class: length, release moment of ranged shots, look of the attack flash and
# where it shows (ranged flashes sit at the "attackPos" node instead).
CLASS_ATTACK = {
    "daobing": (0.6, None, "melee", (0.05, 0.55, 0.4)),
    "dunbing": (0.7, None, "melee", (0.05, 0.5, 0.42)),
    "qiangbing": (0.7, None, "melee", (0.2, 0.6, 0.8)),
    "cike": (0.45, None, "melee", (0, 0.45, 0.38)),
    "qishi": (0.6, None, "melee", (0.2, 0.9, 0.55)),
    "gongjianshou": (0.7, 0.42, "bow", None),
    "fashi": (0.9, 0.55, "magic", None),
    "toushiche": (1.1, 0.6, "heavy", None),
}
# Footprint radius of the navigation agent before the kind's scale.
CLASS_RADIUS = {"qishi": 0.28, "toushiche": 0.32}
BASE_RADIUS = 0.22

# Colours of each skill's effect (start, end).
SKILL_COLORS = {
    "skill_blink": ("#C9A2FFFF", "#E8D8FF00"), "skill_charge": ("#FFE2A0FF", "#FFD08000"),
    "skill_whirlwind": ("#E8F6FFE0", "#A8D8FF00"), "skill_arrow_rain": ("#FFF0A0FF", "#FFB02000"),
    "skill_meteor": ("#FFB347FF", "#FF803000"), "elite_charge": ("#FFE2A0FF", "#FFD08000"),
    "elite_spin": ("#F0F0F0E0", "#FFFFFF00"), "elite_storm": ("#B8F0FFFF", "#A0D8FF00"),
    "elite_ram": ("#E8D0A0FF", "#E8D0A000"), "elite_shadow_step": ("#9A60D0FF", "#8050C000"),
    "boss_cleave": ("#FF8A70E0", "#FF806000"), "boss_quake": ("#D8C090FF", "#D8C8A800"),
    "boss_curse": ("#B05CFFFF", "#8040C000"), "boss_flame": ("#FFD060FF", "#FF803000"),
    "boss_doom": ("#FF6A2AFF", "#FF402000"),
}

# Animation lengths shared by every unit (seconds).
IDLE, RUN, DIE = 1.2, 0.6, 0.9


def animator(attack_len, release, skill_type):
    attack_events = []
    if release is not None:
        attack_events.append({"time": release, "function": "DoAttack"})
    attack_events.append({"atEnd": True, "function": "AnimationComplete", "argument": "attack"})
    if skill_type == fx.SKILL_SPIN:
        skill = {"name": "skill", "length": 0.5, "loop": True}
    elif skill_type == fx.SKILL_RAIN:
        skill = {"name": "skill", "length": 1.2}
    else:
        skill = {"name": "skill", "length": 0.4}
    return {"type": "Animator", "entryState": "idle", "speed": 1, "states": [
        {"name": "idle", "length": IDLE, "loop": True},
        {"name": "run", "length": RUN, "loop": True},
        {"name": "attack", "length": attack_len, "events": attack_events},
        skill,
        {"name": "die", "length": DIE, "events": [{"atEnd": True, "function": "AnimationComplete", "argument": "die"}]},
    ]}


def nav_agent(kind, radius):
    """Walks at the kind's battle speed and stops well inside its reach."""
    reach = float(kind["attack_range"])
    return {"type": "NavAgent", "speed": round(float(kind["move_speed"]) * 1.5, 2), "acceleration": 12,
            "angularSpeed": 720, "stoppingDistance": round(min(0.6 * reach, reach - 0.3), 2),
            "radius": round(radius, 2), "enabled": False}


def ranged(kind):
    return kind["attack_type"] == 2 and kind["bullet"] != EMPTY


def patch_tree(entries):
    """Children patches from (path, patch) pairs; "" adds to the root, "a/b" patches b under a."""
    out = []
    for path, extra in entries:
        level = out
        names = [n for n in path.split("/") if n]
        if not names:
            out.extend(extra["children"])
            continue
        for i, name in enumerate(names):
            entry = next((e for e in level if e.get("name") == name and "template" not in e), None)
            if entry is None:
                entry = {"name": name}
                level.append(entry)
            if i == len(names) - 1:
                for k, v in extra.items():
                    if k in ("children", "components"):
                        entry.setdefault(k, []).extend(v)
                    else:
                        entry[k] = v
            else:
                level = entry.setdefault("children", [])
    return out


def recolor(color):
    return {"components": [{"type": "MeshRenderer", "material": {"color": color}}]}


def add(*nodes):
    return {"children": scaled(list(nodes), MODEL_SCALE)}


REMOVE = {"remove": True}


# ---- heroes and elites: what each changes on its class body

def hero_patches():
    purple = "#7B4FD6"
    return {
        "hero_blade": ("cike", [
            ("head", add(b.crown(0.2))),
            ("armR/handR/daggerR/blade", recolor("#FFE07A")),
            ("armL/handL/daggerL/blade", recolor("#FFE07A")),
            ("", add(b.cape(purple, width=0.32))),
        ]),
        "hero_knight": ("dunbing", [
            ("head", add(b.crown(0.22))),
            ("armL/handL/shield/rim", recolor(GOLD)),
            ("body/padL", recolor(GOLD)),
            ("body/padR", recolor(GOLD)),
            ("", add(b.cape(purple))),
        ]),
        "hero_whirl": ("daobing", [
            ("armR/handR/sword", REMOVE),
            ("armR/handR", add(axe("axe", "#DDE6F0"))),
            ("head/plume", REMOVE),
            ("head", add(*horns(y=0.2, spread=0.18))),
            ("", add(b.cape(purple))),
        ]),
        "hero_ranger": ("gongjianshou", [
            ("head", add(b.crown(0.2))),
            ("armL/handL/bow/limbUp", recolor(GOLD)),
            ("armL/handL/bow/limbDown", recolor(GOLD)),
            ("", add(b.cape("#3E9E4F", width=0.32))),
        ]),
        "hero_sage": ("fashi", [
            ("head", add(b.crown(0.16))),
            ("armR/handR/staff/orb", recolor("#9FE8FF")),
            ("head/beard", recolor("#FFFFFF")),
            ("", add(b.cape("$light", length=0.56))),
        ]),
    }


def elite_patches():
    return {
        "elite_captain": ("dunbing", [
            ("body/padL", recolor(GOLD)),
            ("body/padR", recolor(GOLD)),
            ("armL/handL/shield/rim", recolor(GOLD)),
            ("head/crest", recolor(GOLD)),
            ("", add(b.banner())),
        ]),
        "elite_blademaster": ("daobing", [
            ("head/helmRim", recolor(GOLD)),
            ("head/helmTop", recolor(GOLD)),
            ("armL/handL/buckler", REMOVE),
            ("armL/handL", add(b.sword("swordL"))),
            ("", add(*b.shoulder_pads(), b.banner())),
        ]),
        "elite_archmage": ("fashi", [
            ("armR/handR/staff/orb", recolor("#6A2AA0")),
            ("head", add(node("hatBand", (0, 0.16, -0.01), components=[
                {"type": "MeshRenderer", "shape": "Cylinder", "size": [0.3, 0.05, 0.3], "material": {"color": GOLD}}]))),
            ("", add(*b.shoulder_pads(y=0.52, x=0.2), b.banner())),
        ]),
        "elite_chariot": ("toushiche", [
            ("body/planks", recolor("#C99A4A")),
            ("flag/cloth", recolor(GOLD)),
            ("", add(node("ram", (0, 0.26, 0.42), children=[
                b.part("log", "Box", (0.12, 0.12, 0.3), (0, 0, 0), "#6B4222"),
                b.part("head", "Cone", (0.16, 0.16, 0.16), (0, 0, 0.2), GOLD, rot=(90, 0, 0)),
            ]))),
        ]),
        "elite_shadow": ("cike", [
            ("head/eyeL", recolor("#C07CFF")),
            ("head/eyeR", recolor("#C07CFF")),
            ("armR/handR/daggerR/blade", recolor("#B58CFF")),
            ("armL/handL/daggerL/blade", recolor("#B58CFF")),
            ("", add(*b.shoulder_pads(y=0.53, x=0.19), b.cape("#2A2236", width=0.32))),
        ]),
    }


# ---- writing

def class_template(cls, kind):
    attack_len, release, look, pos = CLASS_ATTACK[cls]
    body = b.CLASS_BODIES[cls]()
    root = node(cls, components=[animator(attack_len, release, 0),
                                 nav_agent(kind, CLASS_RADIUS.get(cls, BASE_RADIUS) * MODEL_SCALE * float(kind["scale"]))],
                children=body + [fx.run_dust()])
    attach_attack_effect(root, look, pos)
    root["children"] = scaled(root["children"], MODEL_SCALE)
    check_unique_names(root)
    return root


def attach_attack_effect(root, look, pos):
    if pos is not None:
        root["children"].append(fx.attack_effect(look, pos))
        return
    holder = find(root, "attackPos")
    if holder is None:
        raise SystemExit(f"{root['name']}: a ranged body needs an \"attackPos\" node")
    holder.setdefault("children", []).append(fx.attack_effect(look, (0, 0, 0)))


def find(n, name):
    if n.get("name") == name:
        return n
    for ch in n.get("children", []):
        hit = find(ch, name)
        if hit:
            return hit
    return None


def skill_of(kind, skills):
    sid = kind["active_skill"]
    if sid == EMPTY:
        return None, 0
    if sid not in skills:
        raise SystemExit(f"{kind['id']}: active skill {sid} is not in skill_data")
    return sid, skills[sid]["type"]


def special_components(kind, cls, skills, radius_base):
    sid, stype = skill_of(kind, skills)
    attack_len, release, _look, _pos = CLASS_ATTACK[cls]
    if ranged(kind) and release is None:
        raise SystemExit(f"{kind['id']}: a ranged kind on the melee body of {cls}")
    if not ranged(kind):
        release = None
    comps = [animator(attack_len, release, stype), nav_agent(kind, radius_base * MODEL_SCALE * float(kind["scale"]))]
    return comps, sid, stype


def skill_child(sid, stype):
    if not sid:
        return []
    return [fx.skill_effect(stype, SKILL_COLORS.get(sid, ("#FFFFFFFF", "#FFFFFF00")))]


def main():
    config = load_config()
    kinds = {s["id"]: s for s in config["soldier_data"]}
    skills = {s["id"]: s for s in config["skill_data"]}
    written = {}
    needed = set()

    costs = {}
    for cls in b.CLASS_BODIES:
        kind = kinds.get(f"{cls}_1")
        if kind is None:
            raise SystemExit(f"no soldier kind {cls}_1 in the configuration")
        tree = class_template(cls, kind)
        costs[cls] = triangles(tree)
        write(f"Perfabs/soldier/{cls}", resolve(tree, BLUE), written)
        variant = {"extends": f"Perfabs/soldier/{cls}", "name": RED_VARIANT[cls],
                   "children": team_patch(tree, RED)}
        write(f"Perfabs/soldier/red/{RED_VARIANT[cls]}", variant, written)

    for hid, (cls, patches) in hero_patches().items():
        kind = kinds[hid]
        comps, sid, stype = special_components(kind, cls, skills, BASE_RADIUS)
        children = patch_tree(patches + [("", add(*skill_child(sid, stype)))])
        write(f"Perfabs/hero/{hid}", resolve({"extends": f"Perfabs/soldier/{cls}", "name": hid,
                                              "components": comps, "children": children}, BLUE), written)

    for eid, (cls, patches) in elite_patches().items():
        kind = kinds[eid]
        comps, sid, stype = special_components(kind, cls, skills, CLASS_RADIUS.get(cls, BASE_RADIUS))
        children = patch_tree(patches + [("", add(*skill_child(sid, stype)))])
        write(f"Perfabs/elite/{eid}", resolve({"extends": f"Perfabs/soldier/red/{RED_VARIANT[cls]}", "name": eid,
                                               "components": comps, "children": children}, RED), written)

    for bid, build in BOSS_BODIES.items():
        kind = kinds[bid]
        sid, stype = skill_of(kind, skills)
        melee_look = (0.1, 0.55, 0.45)
        comps = [animator(0.8, 0.5 if ranged(kind) else None, stype),
                 nav_agent(kind, 0.26 * MODEL_SCALE * float(kind["scale"]))]
        root = node(bid, components=comps, children=build() + [fx.run_dust()] + skill_child(sid, stype))
        attach_attack_effect(root, "dark" if ranged(kind) else "melee", None if ranged(kind) else melee_look)
        root["children"] = scaled(root["children"], MODEL_SCALE)
        check_unique_names(root)
        write(f"Perfabs/boss/{bid}", resolve(root, RED), written)

    for bid, tree in fx.bullet_templates().items():
        write(f"Perfabs/bullet/{bid}", tree, written)
    for name, tree in fx.skill_templates().items():
        write(f"Perfabs/skill/{name}", tree, written)

    # Every template the configuration names must have been written.
    for s in config["soldier_data"]:
        needed.add(s["perfab_path"])
    for x in config["bullet_data"] + config["skill_data"]:
        if x["perfab_path"] != EMPTY:
            needed.add(x["perfab_path"])
    missing = sorted(p for p in needed if p not in written)
    if missing:
        raise SystemExit("no template written for: " + ", ".join(missing))

    folders = ["Perfabs/soldier", "Perfabs/hero", "Perfabs/elite", "Perfabs/boss", "Perfabs/bullet", "Perfabs/skill"]
    gone = remove_stale(folders, written)
    print(f"wrote {len(written)} templates" + (f", removed {len(gone)} stale ones" if gone else ""))
    print("triangles per soldier: " + ", ".join(f"{k} {v}" for k, v in costs.items()))


if __name__ == "__main__":
    main()
