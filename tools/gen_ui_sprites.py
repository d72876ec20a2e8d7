"""The interface's entries of the procedural sprite table (assets/sprites/sprites.json).

Used by gen_ui.py. The table is shared with other work, so only the lines that define these paths
are replaced; every other line of the file is left as it is.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

def L(shape, box, **kw):
    d = {"shape": shape, "box": box}
    d.update(kw)
    return d


SHADOW = L("circle", [0.02, 0.07, 0.96, 0.93], fill="#00000038", softness=0.06)


def round_icon(light, main, *glyph):
    return [SHADOW, L("circle", [0.02, 0.02, 0.96, 0.9], fill=light, fill2=main, stroke="#FFFFFF", strokeWidth=0.06),
            L("roundrect", [0.22, 0.1, 0.56, 0.2], radius=0.5, fill="#FFFFFF40")] + list(glyph)


def pill(fill, stroke="#FFFFFF30"):
    return [L("roundrect", [0, 0, 1, 1], radius=0.5, fill=fill, stroke=stroke, strokeWidth=0.05)]


def soft_panel(fill, radius=0.2, stroke="#FFFFFF26"):
    return [L("roundrect", [0, 0, 1, 1], radius=radius, fill=fill, stroke=stroke, strokeWidth=0.03)]


def frame(light, main, dark):
    return [L("roundrect", [0, 0.02, 1, 0.98], radius=0.1, fill="#00000040", softness=0.03),
            L("roundrect", [0, 0, 1, 0.97], radius=0.1, fill=light, fill2=main, stroke=dark, strokeWidth=0.03),
            L("roundrect", [0.06, 0.05, 0.88, 0.62], radius=0.08, fill="#FFFFFF30")]


def button_vars(light, main, dark):
    return {"use": "button", "vars": {"light": light, "main": main, "dark": dark, "text": ""}}


CROSS = [[0.18, 0.3], [0.3, 0.18], [0.5, 0.38], [0.7, 0.18], [0.82, 0.3], [0.62, 0.5], [0.82, 0.7], [0.7, 0.82],
         [0.5, 0.62], [0.3, 0.82], [0.18, 0.7], [0.38, 0.5]]

SPRITES = {
    "Texture/UI/icon_gold": {"use": "coin"},
    "Texture/UI/icon_diamond": {"use": "gem", "vars": {"light": "#B8F0FF", "main": "#35B5F0", "dark": "#0E5E8C"}},
    "Texture/UI/top_bar": {"layers": [
        L("rect", [0, 0, 1, 1], fill="#22335AEE", fill2="#16223ECC"),
        L("rect", [0, 0.92, 1, 0.08], fill="#FFD23F")]},
    "Texture/UI/money_bg": {"layers": pill("#0B1326B0", "#FFFFFF55")},
    "Texture/UI/level_bg": {"layers": [
        L("roundrect", [0, 0, 1, 1], radius=0.22, fill="#4F8DF0", fill2="#2350B8", stroke="#FFD23F", strokeWidth=0.05)]},
    "Texture/UI/btn_plus": {"layers": [
        L("circle", [0, 0, 1, 1], fill="#9BEA7C", fill2="#34A82F", stroke="#FFFFFF", strokeWidth=0.1),
        L("plus", [0.24, 0.24, 0.52, 0.52], fill="#FFFFFF")]},
    "Texture/UI/btn_set": {"layers": round_icon("#B7C4D8", "#5E6F8C",
        L("star", [0.2, 0.16, 0.6, 0.6], points=8, inner=0.72, fill="#FFFFFF"),
        L("circle", [0.38, 0.34, 0.24, 0.24], fill="#5E6F8C"))},
    # Opaque: the Spin and Sign-in buttons under it must not show through its toggles.
    "Texture/UI/set_panel": {"layers": soft_panel("#1A2847FF", 0.3, "#FFFFFF55")},
    "Texture/UI/icon_music": {"layers": round_icon("#D8A6FF", "#8A3FD1",
        L("circle", [0.26, 0.52, 0.22, 0.2], fill="#FFFFFF"),
        L("rect", [0.42, 0.22, 0.07, 0.42], fill="#FFFFFF"),
        L("polygon", [0.42, 0.2, 0.3, 0.24], points=[[0, 0], [1, 0.45], [1, 1], [0, 0.55]], fill="#FFFFFF"),
        L("circle", [0.56, 0.46, 0.18, 0.16], fill="#FFFFFF"),
        L("rect", [0.67, 0.24, 0.06, 0.32], fill="#FFFFFF"))},
    "Texture/UI/icon_shake": {"layers": round_icon("#8FE3FF", "#1F8FC9",
        L("roundrect", [0.34, 0.2, 0.32, 0.52], radius=0.2, fill="#FFFFFF"),
        L("roundrect", [0.39, 0.27, 0.22, 0.36], radius=0.1, fill="#1F8FC9"),
        L("polygon", [0.12, 0.28, 0.14, 0.36], points=[[1, 0], [0, 0.5], [1, 1]], fill="#FFFFFF"),
        L("polygon", [0.74, 0.28, 0.14, 0.36], points=[[0, 0], [1, 0.5], [0, 1]], fill="#FFFFFF"))},
    "Texture/UI/icon_off": {"layers": [
        L("circle", [0.06, 0.06, 0.88, 0.88], fill="#00000000", stroke="#FF3B30", strokeWidth=0.1),
        L("polygon", [0, 0, 1, 1], points=[[0.2, 0.27], [0.27, 0.2], [0.8, 0.73], [0.73, 0.8]], fill="#FF3B30")]},
    "Texture/UI/btn_hero": {"layers": round_icon("#8FC4FF", "#2E6FEA",
        L("shield", [0.27, 0.18, 0.46, 0.56], fill="#FFFFFF", fill2="#DDE8FF"),
        L("star", [0.39, 0.3, 0.22, 0.24], fill="#FFD23F"))},
    "Texture/UI/btn_task": {"layers": round_icon("#FFC46B", "#E9801C",
        L("roundrect", [0.3, 0.2, 0.4, 0.54], radius=0.12, fill="#FFFFFF"),
        L("rect", [0.37, 0.34, 0.26, 0.05], fill="#E9801C"),
        L("rect", [0.37, 0.45, 0.26, 0.05], fill="#E9801C"),
        L("rect", [0.37, 0.56, 0.18, 0.05], fill="#E9801C"))},
    "Texture/UI/btn_shop": {"layers": round_icon("#9BEA7C", "#2FA52A",
        L("roundrect", [0.26, 0.36, 0.48, 0.4], radius=0.14, fill="#FFFFFF"),
        L("circle", [0.35, 0.18, 0.3, 0.32], fill="#00000000", stroke="#FFFFFF", strokeWidth=0.05),
        L("circle", [0.41, 0.46, 0.18, 0.18], fill="#FFC21F"))},
    "Texture/UI/btn_gacha": {"layers": round_icon("#F3A6FF", "#B43FD1",
        L("circle", [0.22, 0.18, 0.56, 0.56], fill="#FFFFFF"),
        L("star", [0.3, 0.24, 0.4, 0.42], points=6, inner=0.4, fill="#FF5FA2", fill2="#B43FD1"),
        L("triangle", [0.44, 0.1, 0.12, 0.12], fill="#FFD23F"))},
    "Texture/UI/btn_sigin": {"layers": round_icon("#7FF0DA", "#18A58E",
        L("roundrect", [0.26, 0.22, 0.48, 0.5], radius=0.12, fill="#FFFFFF"),
        L("rect", [0.26, 0.22, 0.48, 0.12], fill="#FF6B5E"),
        L("text", [0.26, 0.34, 0.48, 0.38], text="7", textSize=0.9, color="#18A58E"))},
    "Texture/UI/btn_box": {"layers": round_icon("#FFB86B", "#C9651C",
        L("roundrect", [0.24, 0.4, 0.52, 0.32], radius=0.12, fill="#C9813A", stroke="#5B3212", strokeWidth=0.03),
        L("roundrect", [0.22, 0.26, 0.56, 0.17], radius=0.2, fill="#E09A4C", stroke="#5B3212", strokeWidth=0.03),
        L("rect", [0.46, 0.26, 0.08, 0.46], fill="#FFD23F"))},
    "Texture/UI/red_dot": {"layers": [
        L("circle", [0, 0, 1, 1], fill="#FF6B5E", fill2="#E02A1F", stroke="#FFFFFF", strokeWidth=0.14)]},
    "Texture/UI/box_get": {"layers": [
        L("circle", [0, 0, 1, 1], fill="#FFE27A", fill2="#F4A81D", stroke="#FFFFFF", strokeWidth=0.12),
        L("text", [0.1, 0.08, 0.8, 0.8], text="!", textSize=0.85, color="#FFFFFF", outline="#B86E00")]},
    "Texture/UI/bar_bg": {"layers": [L("roundrect", [0, 0, 1, 1], radius=0.5, fill="#1C2238E0", stroke="#FFFFFF50",
                                        strokeWidth=0.08)]},
    "Texture/UI/bar_fill": {"use": "barFill", "vars": {"light": "#B6F56A", "main": "#4CB82C"}},
    "Texture/UI/bar_luck": {"use": "barFill", "vars": {"light": "#FFB3F0", "main": "#D13FB0"}},
    "Texture/UI/skill_bar": {"use": "barFill", "vars": {"light": "#FFE97A", "main": "#F5A623"}},
    "Texture/UI/btn_buy": button_vars("#9BEA7C", "#3FB93A", "#1E6E1B"),
    "Texture/UI/btn_start": button_vars("#FFB36B", "#F06A1C", "#8C3300"),
    "Texture/UI/btn_close": {"layers": [
        L("circle", [0, 0.04, 1, 0.96], fill="#00000040", softness=0.05),
        L("circle", [0, 0, 1, 0.94], fill="#FF8A7A", fill2="#E0352A", stroke="#FFFFFF", strokeWidth=0.08),
        L("polygon", [0.14, 0.12, 0.72, 0.72], points=CROSS, fill="#FFFFFF")]},
    "Texture/UI/level_pill": {"layers": soft_panel("#0B1326C0", 0.5, "#FFD23F80")},
    "Texture/UI/move_bg": {"layers": soft_panel("#0B1326B8", 0.25, "#FFD23F90")},
    "Texture/UI/tips_bg": {"layers": soft_panel("#101828E0", 0.45, "#FFD23FA0")},
    "Texture/UI/stat_bg": {"layers": soft_panel("#00000040", 0.2, "#00000000")},
    "Texture/UI/panel": {"layers": [
        L("roundrect", [0, 0.015, 1, 0.985], radius=0.07, fill="#00000040", softness=0.03),
        L("roundrect", [0, 0, 1, 0.97], radius=0.07, fill="#5C8FE6", fill2="#2B4FA8", stroke="#FFFFFF", strokeWidth=0.012),
        L("roundrect", [0.03, 0.02, 0.94, 0.1], radius=0.5, fill="#FFFFFF22")]},
    "Texture/UI/glow": {"layers": [
        L("circle", [0.1, 0.1, 0.8, 0.8], fill="#FFF3A880", softness=0.25),
        L("star", [0, 0, 1, 1], points=12, inner=0.32, fill="#FFF6C060", softness=0.02)]},
    "Texture/UI/card_frame": {"layers": frame("#9CCBFF", "#3D74D9", "#FFFFFF")},
    "Texture/UI/card_frame_gold": {"layers": frame("#FFE58A", "#F0A21C", "#FFFFFF")},
    "Texture/UI/card_slot": {"layers": [L("roundrect", [0, 0, 1, 1], radius=0.1, fill="#FFFFFF18", stroke="#FFFFFF60",
                                           strokeWidth=0.02)]},
    "Texture/UI/level_badge": {"layers": [
        L("star", [0, 0, 1, 1], points=8, inner=0.8, fill="#FF9E3D", fill2="#E0561C", stroke="#FFFFFF", strokeWidth=0.06)]},
    "Texture/UI/icon_hp": {"layers": [
        L("circle", [0.08, 0.14, 0.46, 0.46], fill="#FF5A5A"),
        L("circle", [0.46, 0.14, 0.46, 0.46], fill="#FF5A5A"),
        L("polygon", [0.08, 0.36, 0.84, 0.56], points=[[0, 0.1], [1, 0.1], [0.5, 1]], fill="#FF5A5A")]},
    "Texture/UI/icon_attack": {"layers": [
        L("polygon", [0.1, 0.04, 0.8, 0.8], points=[[1, 0], [0.92, 0.22], [0.32, 0.8], [0.2, 0.68], [0.78, 0.08]],
          fill="#E8EEF8", stroke="#6B7890", strokeWidth=0.04),
        L("polygon", [0.04, 0.56, 0.42, 0.42], points=[[0.1, 0.1], [0.35, 0.0], [1, 0.65], [0.65, 1], [0, 0.35]],
          fill="#C98A3A")]},
    "Texture/UI/tips_icon": {"use": "coin"},
    "Texture/UI/skill_frame": {"layers": [
        L("circle", [0, 0, 1, 1], fill="#FFE27A", fill2="#D98A12", stroke="#FFFFFF", strokeWidth=0.06)]},
    "Texture/UI/skill_cd": {"layers": [L("circle", [0.02, 0.02, 0.96, 0.96], fill="#000000A0")]},
}

# A locked board tile's top: a padlock over the level at which its group opens, pale on the dark
# stone (the scene generator puts one on every tile that opens after level 1).
for lock_level in (10, 20, 30, 40):
    SPRITES["Texture/Board/lock_%d" % lock_level] = {"layers": [
        L("circle", [0.35, 0.1, 0.3, 0.34], fill="#00000000", stroke="#D5DAE2B0", strokeWidth=0.055),
        L("roundrect", [0.29, 0.27, 0.42, 0.3], radius=0.2, fill="#D5DAE2B8"),
        L("circle", [0.46, 0.36, 0.08, 0.1], fill="#4E545CFF"),
        L("text", [0.05, 0.6, 0.9, 0.34], text="Lv %d" % lock_level, textSize=0.95, color="#E8EBF0D0")]}

# The soldiers' name pictures: the kind's name as a golden word.
NAMES = {
    "daobing": "Swordsman", "dunbing": "Shieldbearer", "gongjianshou": "Archer", "qiangbing": "Spearman",
    "fashi": "Mage", "qishi": "Knight", "cike": "Assassin", "toushiche": "Catapult",
    "hero_blade": "Blade Dancer", "hero_knight": "Iron Vanguard", "hero_whirl": "Storm Berserker",
    "hero_ranger": "Sky Ranger", "hero_sage": "Frost Sage", "elite_captain": "Shield Captain",
    "elite_blademaster": "Blade Master", "elite_archmage": "Archmage", "elite_chariot": "War Chariot",
    "elite_shadow": "Shadow Lord", "boss_warlord": "Goblin Warlord", "boss_golem": "Stone Golem",
    "boss_lich": "Lich King", "boss_dragon": "Dragon Knight", "boss_demon": "Demon Emperor",
}
for key, word in NAMES.items():
    SPRITES["Texture/name/" + key] = {"use": "wordLabel", "vars": {"text": word, "main": "#FFE27A", "dark": "#6A3A00"}}

SPRITE_TABLE = os.path.join(ROOT, "sprites", "sprites.json")
ANCHOR = '    {"match": "*btn*"'


def write_sprites():
    with open(SPRITE_TABLE, encoding="utf-8") as f:
        lines = f.read().split("\n")
    mine = set(SPRITES)
    kept = []
    for line in lines:
        stripped = line.strip().rstrip(",")
        if stripped.startswith('{"path": "'):
            path = stripped[len('{"path": "'):].split('"', 1)[0]
            if path in mine and stripped.endswith("}"):
                continue
        kept.append(line)
    block = []
    for path in sorted(SPRITES):
        entry = {"path": path}
        entry.update(SPRITES[path])
        block.append("    " + json.dumps(entry, ensure_ascii=False) + ",")
    at = next(i for i, line in enumerate(kept) if line.startswith(ANCHOR))
    # Drop the blank separator left by an earlier run so reruns do not grow the file.
    while at > 0 and kept[at - 1].strip() == "":
        at -= 1
        del kept[at]
    kept[at:at] = [""] + block + [""]
    text = "\n".join(kept)
    json.loads(text)  # never leave a broken table behind
    with open(SPRITE_TABLE, "w", encoding="utf-8") as f:
        f.write(text)
