"""The battle's screens and widgets: the battle display (GameUI) and the banner over a fallen
enemy hero or boss (UI/deadShow), with their sprites. Used by gen_ui.py.
"""
from gen_ui import (GOLD, WHITE, bar, button, dim, image, label, node, picture, screen)
from gen_ui_sprites import L, pill, round_icon

BLUE_TEXT = "#9FD4FF"
RED_TEXT = "#FF9C8F"


def side_strip(prefix, title, color, fill, x, align):
    """One side's count: a title, the big number of units left and the bar of left/total."""
    return node(prefix + "Side", (x, 0), (300, 96), children=[
        label(prefix + "Title", title, (0, 28), (280, 30), 24, color, align=align),
        label("txtLeft" + ("B" if prefix == "player" else "R"), "0", (0, -6), (280, 44), 40, WHITE, align=align),
        bar(prefix + "Bar", (0, -36), (280, 26), fill, 18),
    ])


def game_ui():
    top = node("battleTop", (0, -62), (720, 124), anchor=(0.5, 1), comps=[image("Texture/UI/top_bar")], children=[
        button("btnBack", "Texture/UI/btn_back", (-300, 0), (88, 88)),
        node("levelBg", (0, 6), (170, 96), comps=[image("Texture/UI/level_bg", corner=20)], children=[
            label("levelCaption", "LEVEL", (0, 26), (160, 30), 22, GOLD),
            label("txtLevel", "1", (0, -12), (160, 50), 42, WHITE),
        ]),
        button("btnPause", "Texture/UI/btn_pause", (300, 0), (88, 88)),
    ])
    counts = node("battleCounts", (0, -196), (720, 110), anchor=(0.5, 1), children=[
        side_strip("player", "YOU", BLUE_TEXT, "Texture/UI/bar_blue", -180, "MiddleCenter"),
        picture("versus", "Texture/UI/versus", (0, 0), (76, 76)),
        side_strip("enemy", "ENEMY", RED_TEXT, "Texture/UI/bar_red", 180, "MiddleCenter"),
    ])
    gold = node("battleGold", (0, -280), (220, 56), anchor=(0.5, 1), comps=[image("Texture/UI/money_bg", corner=28)],
                children=[
                    picture("goldIcon", "Texture/UI/icon_gold", (-76, 0), (52, 52)),
                    label("txtGold", "0", (26, 0), (140, 48), 34, GOLD),
                ])
    skills = node("heroSkillShow", (70, 96), (480, 150), anchor=(0.5, 0), active=False,
                  comps=[image("Texture/UI/skill_tray", corner=40)], children=[
                      label("skillCaption", "HERO SKILLS", (0, 58), (300, 30), 22, GOLD),
                      node("skillList", (0, -8), (460, 120)),
                  ])
    toggle = [
        button("btnSkillAuto", "Texture/UI/btn_auto_on", (-272, 96), (150, 72), anchor=(0.5, 0),
               caption="AUTO", font=30),
        button("btnSkillDo", "Texture/UI/btn_auto_off", (-272, 96), (150, 72), anchor=(0.5, 0),
               caption="MANUAL", font=26),
    ]
    paused = node("imgPause", stretch=True, active=False, children=[
        dim(),
        node("pausePanel", (0, 40), (480, 420), comps=[image("Texture/UI/panel", raycast=True, corner=36)], children=[
            label("pauseTitle", "PAUSED", (0, 130), (400, 70), 52, GOLD),
            picture("pauseIcon", "Texture/UI/btn_pause", (0, 30), (110, 110)),
            button("btnGoon", "Texture/UI/btn_goon", (0, -110), (300, 104), caption="CONTINUE", font=36),
        ]),
    ])
    # Starts shown, as every screen does: it registers when ready, and the Logo state hides it.
    return screen("GameUI", "GameUI", [top, counts, gold, skills] + toggle + [paused])


def dead_show():
    """A ribbon with a skull and the words, popping up where an enemy hero or boss fell."""
    return node("deadShow", (0, 0), (340, 110), comps=[{"type": "CanvasGroup"}, {"type": "HeroDeadShow"}], children=[
        picture("ribbon", "Texture/UI/dead_ribbon", (0, 0), (340, 96), pooled=True),
        picture("skull", "Texture/UI/icon_skull", (-128, 4), (72, 72), pooled=True),
        label("txtDead", "DEFEATED!", (36, 2), (240, 60), 40, WHITE, pooled=True),
    ], pooled=True)


def layouts():
    # The sprites join the interface's entries of the table, which gen_ui writes afterwards.
    import gen_ui_sprites
    gen_ui_sprites.SPRITES.update(sprites())
    gen_ui_sprites.SPRITES.update(hero_sprites())
    return {"UI/GameUI": game_ui(), "UI/deadShow": dead_show()}


# The look of each skill type on its button: a glyph over the hero's colour.
SKILL_GLYPHS = {
    1: lambda: [L("polygon", [0.3, 0.18, 0.4, 0.64], points=[[0.6, 0], [0, 0.58], [0.45, 0.58], [0.3, 1], [1, 0.38],
                                                             [0.52, 0.38]], fill="#FFFFFF")],
    2: lambda: [L("shield", [0.28, 0.22, 0.44, 0.5], fill="#FFFFFF", fill2="#DDE8FF"),
                L("arrow", [0.36, 0.34, 0.28, 0.26], fill="#FF6B5E")],
    3: lambda: [L("star", [0.2, 0.16, 0.6, 0.6], points=6, inner=0.35, fill="#FFFFFF"),
                L("circle", [0.4, 0.36, 0.2, 0.2], fill="#00000040")],
    4: lambda: [L("polygon", [0.22 + 0.2 * k, 0.18, 0.12, 0.56], points=[[0.35, 0], [0.65, 0], [0.65, 0.7], [1, 0.7],
                                                                       [0.5, 1], [0, 0.7], [0.35, 0.7]],
                  fill="#FFFFFF") for k in range(3)],
}


def hero_sprites():
    """Skill pictures and bar portraits of every hero and boss in the configuration."""
    import json
    import os
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "myjson", "game_config.json")
    with open(path, encoding="utf-8") as f:
        config = json.load(f)
    skills = {s["id"]: s for s in config["skill_data"]}
    palette = ["#4F8DF0", "#E9801C", "#18A58E", "#B43FD1", "#D9483B", "#2FA52A", "#C9651C", "#5E6F8C"]
    out = {}
    for i, kind in enumerate(k for k in config["soldier_data"] if k["type"] in (1, 3)):
        main = palette[i % len(palette)]
        skill = skills.get(kind["active_skill"])
        glyph = SKILL_GLYPHS.get(skill["type"], SKILL_GLYPHS[3])() if skill else []
        out[kind["icon_hero_skill"]] = {"layers": round_icon("#FFFFFF", main, *glyph)}
        letter = kind["id"].split("_")[-1][:1].upper()
        out[kind["icon_hero_bar"]] = {"layers": [
            L("circle", [0, 0, 1, 1], fill="#FFFFFF", fill2=main, stroke="#FFD23F", strokeWidth=0.1),
            L("text", [0.1, 0.08, 0.8, 0.8], text=letter, textSize=0.8, color="#FFFFFF", outline="#00000080")]}
    return out


def sprites():
    def pill_button(light, main, dark):
        return {"use": "button", "vars": {"light": light, "main": main, "dark": dark, "text": ""}}

    return {
        "Texture/UI/btn_back": {"layers": round_icon("#FFB3A6", "#D9483B",
            L("polygon", [0.2, 0.26, 0.6, 0.46], points=[[0, 0.5], [0.45, 0], [0.45, 0.3], [1, 0.3], [1, 0.7],
                                                          [0.45, 0.7], [0.45, 1]], fill="#FFFFFF"))},
        "Texture/UI/btn_pause": {"layers": round_icon("#A6D8FF", "#2F7FD9",
            L("roundrect", [0.32, 0.26, 0.12, 0.44], radius=0.3, fill="#FFFFFF"),
            L("roundrect", [0.56, 0.26, 0.12, 0.44], radius=0.3, fill="#FFFFFF"))},
        "Texture/UI/btn_goon": pill_button("#9BEA7C", "#3FB93A", "#1E6E1B"),
        "Texture/UI/btn_auto_on": pill_button("#FFE27A", "#F0A21C", "#8C5A00"),
        "Texture/UI/btn_auto_off": pill_button("#C8D0DC", "#7A8698", "#3A4250"),
        "Texture/UI/bar_blue": {"use": "barFill", "vars": {"light": "#8FD3FF", "main": "#2E8BEA"}},
        "Texture/UI/bar_red": {"use": "barFill", "vars": {"light": "#FF9A8A", "main": "#E3342F"}},
        "Texture/UI/versus": {"layers": [
            L("circle", [0.02, 0.06, 0.96, 0.92], fill="#00000040", softness=0.06),
            L("circle", [0.02, 0.02, 0.96, 0.92], fill="#FFD23F", fill2="#E08A12", stroke="#FFFFFF", strokeWidth=0.07),
            L("text", [0.1, 0.14, 0.8, 0.62], text="VS", textSize=0.8, color="#FFFFFF", outline="#8C4A00")]},
        "Texture/UI/skill_tray": {"layers": pill("#0B1326B0", "#FFD23F80")},
        "Texture/UI/dead_ribbon": {"layers": [
            L("polygon", [0, 0.1, 1, 0.86], points=[[0, 0], [1, 0], [0.93, 0.5], [1, 1], [0, 1], [0.07, 0.5]],
              fill="#00000050", softness=0.03),
            L("polygon", [0, 0.04, 1, 0.86], points=[[0, 0], [1, 0], [0.93, 0.5], [1, 1], [0, 1], [0.07, 0.5]],
              fill="#E3342F", fill2="#A3161B", stroke="#FFD23F", strokeWidth=0.03)]},
        "Texture/UI/icon_skull": {"layers": [
            L("circle", [0.16, 0.08, 0.68, 0.62], fill="#F4F0E6", stroke="#3A2A1A", strokeWidth=0.04),
            L("roundrect", [0.3, 0.58, 0.4, 0.28], radius=0.2, fill="#F4F0E6", stroke="#3A2A1A", strokeWidth=0.04),
            L("circle", [0.28, 0.3, 0.18, 0.2], fill="#3A2A1A"),
            L("circle", [0.54, 0.3, 0.18, 0.2], fill="#3A2A1A"),
            L("triangle", [0.45, 0.5, 0.1, 0.1], fill="#3A2A1A")]},
    }
