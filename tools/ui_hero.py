"""The hero screen and its row template: python3 tools/gen_ui.py picks this module up.

HeroUpgradeUI is a tall panel with a scrolling list; each UpgradeItem row shows the hero's model
on the left, its level, stats and skills in the middle and the card bar, upgrade price and the
fight / recall buttons on the right. The skill panels open over the row.
"""
import gen_ui as ui
import gen_ui_sprites as sprites

L = sprites.L

ROW = (640, 310)
GAINS = 4  # attack gains shown in a skill panel: levels 2 .. 5

SKILL_GLYPHS = {
    "skill_blink": ("#D5B8FF", "#7C4DDB", "#3D1D8C", "»"),
    "skill_charge": ("#FFC49B", "#E0642B", "#8C2E00", "!"),
    "skill_whirlwind": ("#B8F0FF", "#2E9FD6", "#0E527C", "@"),
    "skill_arrow_rain": ("#C9F59B", "#4FA82B", "#21600D", "↓"),
    "skill_meteor": ("#FFB3A0", "#D8402A", "#7C1608", "*"),
    "passive_swift": ("#E6F2FF", "#7FA6D9", "#36577F", "S"),
    "passive_guard": ("#E8E8E8", "#8C96A3", "#46505C", "G"),
    "passive_fury": ("#FFD0C4", "#D9604A", "#7C2A1A", "F"),
    "passive_eagle": ("#FFF0B8", "#D9A82E", "#7C5A0E", "E"),
    "passive_wisdom": ("#D8E6FF", "#5A7FD9", "#23407F", "W"),
}

SPRITES = {
    "Texture/UI/row_bg": {"layers": [
        L("roundrect", [0, 0.02, 1, 0.98], radius=0.08, fill="#00000040", softness=0.03),
        L("roundrect", [0, 0, 1, 0.96], radius=0.08, fill="#FFF7E6", fill2="#F0DDB8", stroke="#B78A4A",
          strokeWidth=0.012)]},
    "Texture/UI/model_bg": {"layers": [
        L("roundrect", [0, 0, 1, 1], radius=0.12, fill="#6FA8E8", fill2="#2F5FA8", stroke="#FFFFFF", strokeWidth=0.03)]},
    "Texture/UI/icon_defense": {"layers": [
        L("shield", [0.14, 0.08, 0.72, 0.84], fill="#9FC6FF", fill2="#3C6FD0", stroke="#FFFFFF", strokeWidth=0.06)]},
    "Texture/UI/icon_card": {"layers": [
        L("roundrect", [0.2, 0.08, 0.6, 0.84], radius=0.14, fill="#FFE27A", fill2="#E09A1C", stroke="#FFFFFF",
          strokeWidth=0.07),
        L("star", [0.32, 0.3, 0.36, 0.36], points=5, inner=0.45, fill="#FFFFFF")]},
    "Texture/UI/icon_up": {"layers": [
        L("circle", [0, 0, 1, 1], fill="#8CF06B", fill2="#2FA82A", stroke="#FFFFFF", strokeWidth=0.1),
        L("arrow", [0.22, 0.18, 0.56, 0.62], fill="#FFFFFF")]},
    "Texture/UI/icon_lock": {"layers": [
        L("roundrect", [0.26, 0.08, 0.48, 0.5], radius=0.5, fill="#00000000", stroke="#E8ECF2", strokeWidth=0.09),
        L("roundrect", [0.16, 0.42, 0.68, 0.5], radius=0.14, fill="#FFD54A", fill2="#D98E12", stroke="#FFFFFF",
          strokeWidth=0.05),
        L("circle", [0.43, 0.55, 0.14, 0.14], fill="#6A3A00")]},
    "Texture/UI/lock_veil": {"layers": [L("roundrect", [0, 0, 1, 1], radius=0.12, fill="#10182880")]},
    "Texture/UI/info_bg": {"layers": [
        L("roundrect", [0, 0.02, 1, 0.98], radius=0.1, fill="#00000050", softness=0.03),
        L("roundrect", [0, 0, 1, 0.96], radius=0.1, fill="#2B3F6E", fill2="#1A2748", stroke="#FFD23F",
          strokeWidth=0.015)]},
    "Texture/UI/gain_bg": {"layers": [L("roundrect", [0, 0, 1, 1], radius=0.25, fill="#FFFFFF1C")]},
}
for skill, (light, main, dark, glyph) in SKILL_GLYPHS.items():
    SPRITES["Texture/skill/" + skill] = {"use": "roundIcon", "vars": {"light": light, "main": main, "dark": dark,
                                                                      "glyph": glyph}}
sprites.SPRITES.update(SPRITES)


def stat(name, icon, caption, y):
    return [
        ui.picture(name + "Icon", icon, (-70, y), (34, 34)),
        ui.label(name + "Caption", caption, (-18, y), (64, 34), 22, ui.DARK, align="MiddleLeft"),
        ui.label(name, "0", (40, y), (92, 36), 26, "#7A3E00", align="MiddleRight"),
    ]


def skill_panel(name, caption):
    gains = [ui.label("gain%d" % k, "0%", (-186 + 124 * k, 0), (110, 36), 26, ui.GREEN) for k in range(GAINS)]
    captions = [ui.label("cap%d" % k, "Lv%d" % (k + 2), (-186 + 124 * k, 0), (110, 28), 20, ui.GOLD)
                for k in range(GAINS)]
    return ui.node(name, (0, -6), (600, 280), comps=[ui.image("Texture/UI/info_bg", raycast=True),
                                                     {"type": "SkillInfoBar"}], active=False, children=[
        ui.label("infoCaption", caption, (0, 110), (560, 40), 28, ui.GOLD),
        ui.label("txtInfo", "", (0, 62), (560, 64), 24, ui.WHITE),
        ui.label("levelCaption", "LEVEL", (-200, 8), (120, 30), 20, ui.WHITE, align="MiddleLeft"),
        ui.node("barHolder", (60, 8), (380, 30), children=[ui.bar("barSkill", (0, 0), (380, 30),
                                                                   "Texture/UI/skill_bar", 20)]),
        ui.label("gainCaption", "ATTACK GAIN OVER LEVEL 1", (0, -40), (560, 30), 20, ui.WHITE),
        ui.node("gainCaptions", (0, -74), (560, 28), children=captions),
        ui.node("txts", (0, -106), (560, 40), comps=[ui.image("Texture/UI/gain_bg")], children=gains),
    ])


def upgrade_item():
    model = ui.node("modelFrame", (-196, 26), (212, 212), comps=[ui.image("Texture/UI/model_bg", corner=20)],
                    children=[
                        ui.node("imgModel", (0, 0), (200, 200), comps=[{"type": "RawImage", "raycastTarget": False}]),
                        ui.node("lockShow", (0, 0), (212, 212), comps=[ui.image("Texture/UI/lock_veil")], children=[
                            ui.picture("lockIcon", "Texture/UI/icon_lock", (0, 14), (84, 84)),
                            ui.label("lockText", "LOCKED", (0, -54), (200, 40), 28, ui.WHITE)]),
                        # A hero the player has no card of yet: it can be seen but not sent to fight.
                        ui.node("notOwnedShow", (0, -80), (204, 44), comps=[ui.image("", "#0B1020C8", corner=10)],
                                active=False,
                                children=[ui.label("notOwnedText", "NOT OWNED YET", (0, 0), (196, 40), 22, ui.WHITE)]),
                    ])
    level = ui.node("levelBadge", (-286, 118), (70, 70), comps=[ui.image("Texture/UI/level_badge")], children=[
        ui.label("levelCaption", "Lv", (0, 16), (60, 24), 18, ui.WHITE),
        ui.label("txtLevel", "1", (0, -8), (64, 40), 30, ui.WHITE)])
    name = ui.picture("imgName", "", (-196, -112), (220, 46))
    stats = ui.node("stats", (4, 70), (184, 150), comps=[ui.image("Texture/UI/stat_bg", corner=16)],
                    children=stat("txtHp", "Texture/UI/icon_hp", "HP", 46) +
                    stat("txtAttack", "Texture/UI/icon_attack", "ATK", 0) +
                    stat("txtDefense", "Texture/UI/icon_defense", "DEF", -46))
    skills = [
        ui.button("btnActiveSkillInfo", "Texture/UI/skill_frame", (-40, -68), (82, 82), children=[
            ui.label("skillCaption", "SKILL", (0, -56), (110, 28), 20, ui.DARK)]),
        ui.button("btnPassiveSkillInfo", "Texture/UI/skill_frame", (60, -68), (82, 82), children=[
            ui.label("passiveCaption", "PASSIVE", (0, -56), (120, 28), 20, ui.DARK)]),
    ]
    right = [
        ui.picture("cardIcon", "Texture/UI/icon_card", (148, 108), (40, 40)),
        ui.node("barHolder", (228, 108), (130, 30), children=[ui.bar("barPrice", (0, 0), (130, 30), font=20)]),
        ui.picture("imgUp", "Texture/UI/icon_up", (292, 128), (34, 34), active=False),
        ui.button("btnUpgrade", "Texture/UI/btn_yellow", (214, 22), (200, 96), children=[
            ui.label("upCaption", "UPGRADE", (0, 18), (190, 36), 28, ui.WHITE),
            ui.picture("goldIcon", "Texture/UI/icon_gold", (-40, -20), (34, 34)),
            ui.label("txtGold", "0", (30, -20), (110, 36), 26, ui.WHITE, align="MiddleLeft")]),
        ui.button("btnFIght", "Texture/UI/btn_green", (214, -92), (200, 80), caption="FIGHT", font=30),
        ui.button("btnFree", "Texture/UI/btn_red", (214, -92), (200, 80), caption="RECALL", font=30),
    ]
    # Over the whole row and its open panel: a tap anywhere on the row closes the panels.
    close_info = ui.node("btnCloseInfo", (0, 0), ROW, active=False, comps=[
        ui.image("", "#00000000", raycast=True), {"type": "Button"}, {"type": "BtnClick"}])
    panels = [skill_panel("barActiveSkill", "ACTIVE SKILL"), skill_panel("barPassiveSkill", "PASSIVE SKILL")]
    return ui.node("UpgradeItem", (0, 0), ROW, comps=[ui.image("Texture/UI/row_bg", corner=24), {"type": "UpgradeItem"}],
                   children=[model, level, name, stats] + skills + right + panels + [close_info])


def hero_upgrade_ui():
    size = (680, 1140)
    view = (640, 980)
    content = ui.node("content", (0, 0), (view[0], 0), anchor=(0.5, 1), pivot=(0.5, 1))
    content["components"][0].update(anchorMin=[0, 1], anchorMax=[1, 1], sizeDelta=[0, 0])
    viewport = ui.node("viewport", (0, 0), view, comps=[ui.image("", "#00000000", raycast=True)],
                       children=[content])
    hero_list = ui.node("heroList", (0, -36), view, comps=[
        {"type": "ScrollView", "viewport": "viewport", "content": "viewport/content", "horizontal": False}],
        children=[viewport])
    inside = [ui.close_button(size), hero_list]
    frame = ui.panel("panel", size, "HEROES", inside)
    # The panel sprite has its own rounded corners; drawn as one plain picture it also stays
    # clear of the software renderer's trouble with tall textured shapes.
    frame["components"][1].pop("cornerRadius", None)
    return ui.screen("HeroUpgradeUI", "HeroUpgradeUI", [ui.dim(), frame])


def layouts():
    return {"UI/HeroUpgradeUI": hero_upgrade_ui(), "UI/UpgradeItem": upgrade_item()}
