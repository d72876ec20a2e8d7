#!/usr/bin/env python3
"""Writes the screen layouts, pooled widget templates and effect templates of the interface.

Every layout is built here from a few helpers so sizes, colours and fonts stay consistent
across screens. Run from the repository root: python3 tools/gen_ui.py
Writes assets/UI/*.json and assets/Perfabs/particle/*.json, and the interface's entries of the
sprite table assets/sprites/sprites.json.
"""
import json
import os
import sys

from gen_ui_sprites import write_sprites

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
UI_LAYER = 5
SHOW_MODEL_LAYER = 9

WHITE = "#FFFFFF"
GOLD = "#FFD54A"
DARK = "#3A2A1A"
GREEN = "#7CFF6B"
DIM = "#0B1020B0"
MONEY_PILL = (240, 62)

# ---------------------------------------------------------------- node helpers


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, stretch=False, pooled=False):
    """UIRect settings. Pooled widgets are built detached, so their place is a node position."""
    r = {"type": "UIRect"}
    if stretch:
        # Always anchored: under the root canvas (origin bottom-left) a bare local position of 0
        # would put the pivot in the corner.
        r.update(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
        if not pooled:
            r["anchoredPosition"] = [0, 0]
        return r, None
    r.update(anchorMin=list(anchor), anchorMax=list(anchor), sizeDelta=list(size))
    if pivot:
        r["pivot"] = list(pivot)
    if pooled:
        return r, [pos[0], pos[1], 0]
    r["anchoredPosition"] = list(pos)
    return r, None


def node(name, pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, stretch=False, comps=(),
         children=(), active=True, scale=None, pooled=False):
    r, position = rect(pos, size, anchor, pivot, stretch, pooled)
    n = {"name": name, "layer": UI_LAYER, "components": [r] + list(comps)}
    if position is not None and position != [0, 0, 0]:
        n["position"] = position
    if not active:
        n["active"] = False
    if scale is not None:
        n["scale"] = scale
    if children:
        n["children"] = list(children)
    return n


def image(sprite="", color=None, raycast=False, corner=0, fill=None):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if corner:
        c["cornerRadius"] = corner
    if fill:
        c["fillMethod"] = fill
    return c


def text(t="", size=30, color=WHITE, align="MiddleCenter", bold=True, outline=True):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "bold": bold,
            "outline": outline}


def label(name, t, pos=(0, 0), size=(200, 40), font=28, color=WHITE, anchor=(0.5, 0.5), align="MiddleCenter",
          active=True, pooled=False):
    return node(name, pos, size, anchor, comps=[text(t, font, color, align)], active=active, pooled=pooled)


def picture(name, sprite, pos=(0, 0), size=(60, 60), anchor=(0.5, 0.5), active=True, color=None, children=(),
            fill=None, pooled=False, raycast=False, corner=0):
    return node(name, pos, size, anchor, comps=[image(sprite, color, raycast=raycast, fill=fill, corner=corner)],
                active=active, children=children, pooled=pooled)


def button(name, sprite, pos, size, anchor=(0.5, 0.5), children=(), caption=None, font=30, pooled=False):
    kids = list(children)
    if caption:
        kids.insert(0, label("caption", caption, (0, 0), (size[0], size[1] * 0.6), font))
    return node(name, pos, size, anchor, comps=[image(sprite, raycast=True), {"type": "Button"}, {"type": "BtnClick"}],
                children=kids, pooled=pooled)


def round_button(name, sprite, pos, anchor, caption, children=()):
    """A round feature button with its caption underneath."""
    kids = [label("label", caption, (0, -56), (150, 30), 22)] + list(children)
    return button(name, sprite, pos, (84, 84), anchor, kids)


def red_dot(name, pos=(30, 30), active=False):
    return picture(name, "Texture/UI/red_dot", pos, (30, 30), active=active)


def bar(name, pos, size, fill_sprite="Texture/UI/bar_fill", font=22, with_text=True):
    kids = [picture("imgBar", fill_sprite, (0, 0), (size[0] - 8, size[1] - 8), fill="Horizontal")]
    if with_text:
        kids.append(label("txtValue", "0/0", (0, 0), size, font))
    return node(name, pos, size, comps=[image("Texture/UI/bar_bg"), {"type": "MyBar"}], children=kids)


def stars(prefix_pos=(0, 0), spacing=34, size=32, number="txtStar", font=30, pooled=False):
    """Star1..Star3 show one, two or three stars; past level 3 the number and moreStar show.
    The one way a card's level is shown: tiles, the drag label, the compose screen, the board."""
    x, y = prefix_pos
    if pooled:  # detached widgets keep their places as node positions
        return [
            node("Star1", (x, y), (size, size), pooled=True, children=[
                picture("s", "Texture/UI/star", (0, 0), (size, size), pooled=True)]),
            node("Star2", (x, y), (size * 2 + 4, size), active=False, pooled=True, children=[
                picture("s1", "Texture/UI/star", (-spacing / 2, 0), (size, size), pooled=True),
                picture("s2", "Texture/UI/star", (spacing / 2, 0), (size, size), pooled=True)]),
            node("Star3", (x, y), (size * 3 + 8, size), active=False, pooled=True, children=[
                picture("s1", "Texture/UI/star", (-spacing, 0), (size, size), pooled=True),
                picture("s2", "Texture/UI/star", (0, 0), (size, size), pooled=True),
                picture("s3", "Texture/UI/star", (spacing, 0), (size, size), pooled=True)]),
            node("moreStar", (x, y), (size * 3, size), active=False, pooled=True, children=[
                picture("s", "Texture/UI/star", (round(size * 0.75), 0), (size, size), pooled=True),
                label(number, "4", (-round(size * 0.7), 0), (round(size * 2.2), size + 6), font, GOLD,
                      align="MiddleRight", pooled=True)]),
        ]
    return [
        node("Star1", (x, y), (size, size), children=[picture("s", "Texture/UI/star", (0, 0), (size, size))]),
        node("Star2", (x, y), (size * 2 + 4, size), active=False, children=[
            picture("s1", "Texture/UI/star", (-spacing / 2, 0), (size, size)),
            picture("s2", "Texture/UI/star", (spacing / 2, 0), (size, size))]),
        node("Star3", (x, y), (size * 3 + 8, size), active=False, children=[
            picture("s1", "Texture/UI/star", (-spacing, 0), (size, size)),
            picture("s2", "Texture/UI/star", (0, 0), (size, size)),
            picture("s3", "Texture/UI/star", (spacing, 0), (size, size))]),
        node("moreStar", (x, y), (110, size), active=False, children=[
            picture("s", "Texture/UI/star", (24, 0), (size, size)),
            label(number, "4-", (-22, 0), (70, size + 6), 30, GOLD, align="MiddleRight")]),
    ]


def dim():
    return node("dim", stretch=True, comps=[image("", DIM, raycast=True)])


def panel(name, size, title, children, pos=(0, 0)):
    kids = [label("title", title, (0, size[1] / 2 - 56), (size[0] - 160, 64), 42, GOLD)] + list(children)
    return node(name, pos, size, comps=[image("Texture/UI/panel", raycast=True, corner=36)], children=kids)


def close_button(size):
    return button("btnClose", "Texture/UI/btn_close", (size[0] / 2 - 30, size[1] / 2 - 30), (80, 80))


def screen(name, comp, children, active=True):
    n = node(name, stretch=True, comps=[{"type": comp}], children=children)
    if not active:
        n["active"] = False
    return n


def write(path, tree):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- main screen


def main_ui():
    # The money pills leave room for the longest short money text ("1000.00k") on one line
    # between the icon and the plus button.
    def money(name, pos, icon, sprite, icon_size, figure, plus):
        return node(name, pos, MONEY_PILL, comps=[image("Texture/UI/money_bg", corner=31)], children=[
            picture(icon, sprite, (-110, 0), icon_size),
            label(figure, "0", (-3, 0), (150, 50), 32, WHITE),
            button(plus, "Texture/UI/btn_plus", (98, 0), (46, 46)),
        ])

    top = node("topBar", (0, -62), (720, 124), anchor=(0.5, 1), comps=[image("Texture/UI/top_bar")], children=[
        money("goldBg", (-212, 0), "goldIcon", "Texture/UI/icon_gold", (62, 62), "txtGold", "btnAddGold"),
        money("diamondBg", (60, 0), "diamondIcon", "Texture/UI/icon_diamond", (56, 56), "txtDiamond", "btnAddDdamond"),
        node("levelBg", (284, 0), (136, 92), comps=[image("Texture/UI/level_bg", corner=20)], children=[
            label("levelCaption", "LEVEL", (0, 24), (126, 30), 22, GOLD),
            label("txtLevelNum", "1", (0, -12), (126, 50), 40, WHITE),
        ]),
    ])
    # The board fills the middle of the screen from y 350 to 820 (bottom up); the feature buttons
    # stay above it, over the enemy side, and beside the buy button, so no press over them can be
    # meant for a cell.
    left = [
        round_button("btnHero", "Texture/UI/btn_hero", (62, -190), (0, 1), "Heroes"),
        round_button("btnTask", "Texture/UI/btn_task", (62, -306), (0, 1), "Tasks", [red_dot("taskRedPoingt")]),
        round_button("btnShop", "Texture/UI/btn_shop", (62, -422), (0, 1), "Shop"),
    ]
    right = [
        round_button("btnGacha", "Texture/UI/btn_gacha", (-62, -306), (1, 1), "Spin"),
        round_button("btnSigin", "Texture/UI/btn_sigin", (-62, -422), (1, 1), "Sign-in"),
    ]
    box = [
        round_button("btnBox", "Texture/UI/btn_box", (78, 150), (0, 0), "Box", [
            picture("boxGet", "Texture/UI/box_get", (30, 30), (34, 34), active=False)]),
        node("barBoxHolder", (78, 66), (120, 26), anchor=(0, 0), children=[bar("barBox", (0, 0), (120, 26), font=20)]),
    ]
    # Drawn after the right column: the settings panel drops down over it.
    settings = [
        button("btnSet", "Texture/UI/btn_set", (-62, -190), (84, 84), anchor=(1, 1)),
        node("imgSetShow", (-62, -238), (100, 206), anchor=(1, 1), pivot=(0.5, 1), scale=[1, 0, 1],
             comps=[image("Texture/UI/set_panel", corner=24)], children=[
                 button("btnMusicSet", "Texture/UI/icon_music", (0, -54), (78, 78), anchor=(0.5, 1), children=[
                     picture("imgNoMusic", "Texture/UI/icon_off", (0, 0), (78, 78), active=False)]),
                 button("btnSharkSet", "Texture/UI/icon_shake", (0, -148), (78, 78), anchor=(0.5, 1), children=[
                     picture("imgNoShark", "Texture/UI/icon_off", (0, 0), (78, 78), active=False)]),
             ]),
    ]
    bottom = [
        button("btnGetNewCard", "Texture/UI/btn_buy", (-40, 112), (290, 128), anchor=(0.5, 0), children=[
            label("buyCaption", "BUY CARD", (0, 26), (260, 40), 30, WHITE),
            picture("priceCoin", "Texture/UI/icon_gold", (-44, -20), (40, 40)),
            label("txtNewCardCost", "420", (62, -20), (150, 44), 34, WHITE, align="MiddleLeft"),
            red_dot("buyCardRedPoingt", (130, 50)),
        ]),
        button("btnStartGame", "Texture/UI/btn_start", (218, 112), (190, 128), anchor=(0.5, 0),
               caption="FIGHT", font=38),
    ]
    move_show = node("moveShow", (-9999, 0), (190, 96), anchor=(0, 0),
                     comps=[image("Texture/UI/move_bg", corner=18), {"type": "MoveSoliderShow"}],
                     children=stars((0, 22)) + [picture("imgName", "", (0, -20), (170, 40))])
    tips = label("txtTips", "", (0, 0), (10, 10), 20, active=False)
    # First, so the buttons and the drag label draw over the cells' level marks.
    levels = node("cardLevels", stretch=True, comps=[{"type": "CardLevelUI"}])
    return screen("MainUI", "MainUI", [levels, top] + left + right + box + bottom + settings + [tips, move_show])


def card_level():
    """One cell's level mark on the board: a dark pill under the stars, small enough for a cell."""
    return node("cardLevel", (0, 0), (62, 25), comps=[image("Texture/UI/level_pill", corner=12)],
                children=stars((0, 0), spacing=18, size=17, font=21, pooled=True), pooled=True)


# ---------------------------------------------------------------- card tiles and pop-ups


def card_tile(name, pos, size=(200, 280), with_buy=False):
    kids = [
        node("imgModel", (0, 22), (size[0] - 24, size[0] - 24), comps=[{"type": "RawImage", "raycastTarget": False}]),
        picture("imgName", "Texture/UI/touming", (0, -size[1] / 2 + 48), (size[0] - 20, 40)),
    ] + stars((0, size[1] / 2 - 30))
    if with_buy:
        kids.append(button("btnGet", "Texture/UI/btn_green", (0, -size[1] / 2 - 50), (170, 72), caption="BUY", font=30))
    return node(name, pos, size, comps=[image("Texture/UI/card_frame", corner=20), {"type": "RewardCardUI"}],
                children=kids)


def reward_ui():
    size = (620, 820)
    inside = [
        close_button(size),
        picture("imgRotate", "Texture/UI/glow", (0, 110), (440, 440)),
        card_tile("rewardCard", (0, 110), (240, 320)),
        label("luckCaption", "LUCK", (0, -110), (300, 36), 26, GOLD),
        bar("luckBar", (0, -150), (440, 38), "Texture/UI/bar_luck", 24),
        button("btnAngain", "Texture/UI/btn_yellow", (0, -280), (320, 110), children=[
            label("againCaption", "BUY AGAIN", (0, 22), (300, 40), 30, WHITE),
            picture("priceCoin", "Texture/UI/icon_gold", (-40, -20), (38, 38)),
            label("txtNewCardCost", "420", (64, -20), (150, 42), 32, WHITE, align="MiddleLeft"),
        ]),
    ]
    return screen("RewardUI", "RewardUI", [dim(), panel("panel", size, "NEW CARD", inside)])


def luck_ui():
    size = (680, 700)
    inside = [
        close_button(size),
        label("luckInfo", "Pick your lucky cards!", (0, 230), (600, 40), 28, WHITE),
        card_tile("card1", (-214, 30), (196, 270), True),
        card_tile("card2", (0, 30), (196, 270), True),
        card_tile("card3", (214, 30), (196, 270), True),
        node("priceRow", (0, -262), (420, 56), comps=[image("Texture/UI/stat_bg", corner=28)], children=[
            label("priceCaption", "EACH", (-110, 0), (120, 44), 28, GOLD),
            picture("priceCoin", "Texture/UI/icon_gold", (-24, 0), (40, 40)),
            label("txtPrice", "420", (86, 0), (160, 44), 32, WHITE, align="MiddleLeft"),
        ]),
    ]
    return screen("LuckUI", "LuckUI", [dim(), panel("panel", size, "LUCKY DRAW", inside)])


def compose_ui():
    size = (640, 900)
    side = (190, 260)

    def frame(name, model, x):
        return node(name, (x, 0), side, comps=[image("Texture/UI/card_frame", corner=20)], children=[
            node(model, (0, 10), (side[0] - 20, side[0] - 20), comps=[{"type": "RawImage", "raycastTarget": False}])])

    reveal = node("delayShow", (0, 0), (620, 560), active=False, children=[
        node("newFrame", (0, 0), (250, 330), comps=[image("Texture/UI/card_frame_gold", corner=24)], children=[
            node("imgModelM", (0, 16), (228, 228), comps=[{"type": "RawImage", "raycastTarget": False}]),
            picture("imgName", "", (0, -132), (220, 44)),
            node("levelStars", (0, 136), (130, 40), children=stars((0, 0), number="txtLevel")),
        ]),
        node("stats", (0, -240), (520, 110), comps=[image("Texture/UI/stat_bg", corner=18)], children=[
            picture("hpIcon", "Texture/UI/icon_hp", (-210, 26), (40, 40)),
            label("hpCaption", "HP", (-150, 26), (80, 40), 28, WHITE, align="MiddleLeft"),
            label("txtHpNum", "0", (-30, 26), (160, 40), 30, WHITE, align="MiddleRight"),
            label("txtHpAdd", "+0", (150, 26), (160, 40), 30, GREEN, align="MiddleLeft"),
            picture("attackIcon", "Texture/UI/icon_attack", (-210, -26), (40, 40)),
            label("attackCaption", "ATK", (-150, -26), (80, 40), 28, WHITE, align="MiddleLeft"),
            label("txtAttackNum", "0", (-30, -26), (160, 40), 30, WHITE, align="MiddleRight"),
            label("txtAttackAdd", "+0", (150, -26), (160, 40), 30, GREEN, align="MiddleLeft"),
        ]),
    ])
    cards = node("cards", (0, 90), (620, 560), children=[
        picture("imgRotate", "Texture/UI/glow", (0, 0), (520, 520)),
        picture("imgCardMiddle", "Texture/UI/card_slot", (0, 0), side),
        frame("imgCardLeft", "imgModelL", -200),
        frame("imgCardRight", "imgModelR", 200),
        reveal,
    ])
    inside = [
        cards,
        button("btnClode", "Texture/UI/btn_green", (0, -345), (300, 100), caption="GREAT!", font=36),
    ]
    return screen("ComposeUI", "ComposeUI", [dim(), panel("panel", size, "NEW SOLDIER!", inside)])


# ---------------------------------------------------------------- pooled widgets


def jump_gold():
    return node("jumpGold", (0, 0), (170, 56), comps=[{"type": "JumpGold"}], children=[
        picture("img", "Texture/UI/icon_gold", (-52, 0), (44, 44), pooled=True),
        label("txtGold", "+10", (34, 0), (120, 50), 34, GOLD, align="MiddleLeft", pooled=True),
    ], pooled=True)


def tips():
    return node("tips", (0, 0), (600, 96), comps=[image("Texture/UI/tips_bg", corner=30), {"type": "TipsUI"}],
                children=[label("info", "", (0, 0), (570, 80), 34, WHITE, pooled=True)], pooled=True)


def gold_fly():
    return node("goldFly", (0, 0), (56, 56), comps=[image("Texture/UI/icon_gold"), {"type": "GoldFlyItem"}])


def hero_info_item():
    return node("heroInfoItem", (0, 0), (150, 44), comps=[{"type": "HeroInfoItem"}], children=[
        picture("imgIcon", "", (-56, 0), (40, 40), pooled=True),
        picture("hpBack", "Texture/UI/bar_bg", (20, 7), (104, 16), pooled=True),
        picture("imgHpBar", "Texture/UI/hero_hp_b", (20, 7), (100, 12), fill="Horizontal", pooled=True),
        picture("skillBack", "Texture/UI/bar_bg", (20, -11), (104, 12), pooled=True),
        picture("imgSkillBar", "Texture/UI/skill_bar", (20, -11), (100, 8), fill="Horizontal", pooled=True),
    ], pooled=True)


def btn_hero_skill_item():
    return node("btnHeroSkillItem", (0, 0), (112, 112), comps=[
        image("Texture/UI/skill_frame", raycast=True), {"type": "Button"}, {"type": "BtnClick"}, {"type": "BtnHeroItem"}
    ], children=[
        picture("imgSkillIcon", "", (0, 0), (92, 92), pooled=True),
        picture("imgSkillBar", "Texture/UI/skill_cd", (0, 0), (92, 92), fill="Radial360", active=False, pooled=True),
    ], pooled=True)


def show_model_card():
    """The showcase stage: a round floor, the model parent and a camera that sees only its layer."""
    return {"name": "showModelCard", "layer": SHOW_MODEL_LAYER, "components": [{"type": "ShowModelCard"}],
            "children": [
                {"name": "floor", "layer": SHOW_MODEL_LAYER, "position": [0, -0.05, 0],
                 "components": [{"type": "MeshRenderer", "shape": "Cylinder", "size": [3.2, 0.1, 3.2],
                                 "material": {"color": "#7FB3E0"}}]},
                {"name": "parent", "layer": SHOW_MODEL_LAYER},
                {"name": "camera", "layer": SHOW_MODEL_LAYER, "position": [0, 1.6, 3.8], "rotation": [15, 180, 0],
                 "components": [{"type": "Camera", "fieldOfView": 32, "nearClip": 0.1, "farClip": 60,
                                 "clearColor": "#2B4C7E", "cullingMask": 1 << SHOW_MODEL_LAYER, "depth": -10}]},
            ]}


# ---------------------------------------------------------------- particle effects


def effect(name, color, end_color, count, speed, size, lifetime, pooled=True, gravity=0.0, shape="Sphere",
           radius=0.4, offset=(0, 0.5, 0)):
    system = {"type": "ParticleSystem", "duration": lifetime, "loop": False, "startLifetime": lifetime,
              "startSpeed": speed, "startSize": size, "startColor": color, "endColor": end_color,
              "endSizeScale": 0.2, "rateOverTime": 0, "bursts": [{"time": 0, "count": count}],
              "shape": shape, "shapeRadius": radius, "gravityModifier": gravity, "playOnAwake": not pooled,
              "maxParticles": count * 2}
    comps = [system]
    if pooled:
        comps.insert(0, {"type": "ParticlesCon"})
    return {"name": name, "position": list(offset), "components": comps}


def level_up():
    sparks = effect("tx_card_levelUp", "#FFFFF4", "#FFC21A00", 40, 5.0, 0.42, 0.5, gravity=0.8, radius=0.3)
    sparks["components"][-1]["endSizeScale"] = 0.35
    flash = effect("flash", "#FFFFFFFF", "#FFF0A000", 2, 0.0, 2.8, 0.22, offset=(0, 0.3, 0), radius=0.02)
    flash["components"] = flash["components"][1:]  # one effect: the parent's ParticlesCon drives both
    flash["components"][0]["endSizeScale"] = 1.5
    rise = effect("rise", "#FFFBD0", "#FFD23F00", 16, 4.0, 0.3, 0.5, shape="Cone", radius=0.6, offset=(0, 0.1, 0))
    rise["components"] = rise["components"][1:]
    rise["components"][0]["shapeAngle"] = 12
    sparks["children"] = [flash, rise]
    return sparks


def particles():
    return {
        # The burst on a cell that received a merge: a white flash and fast golden sparks that
        # are gone in half a second, so it reads as a level-up rather than smoke.
        "tx_card_levelUp": level_up(),
        # A soft flash on cells that hold the same card.
        "tx_card_nearly": effect("tx_card_nearly", "#9BE7FF", "#FFFFFF00", 16, 1.5, 0.3, 0.6),
        # Impacts named by the bullet table (one-shot, not pooled).
        "boom": effect("boom", "#FFB347", "#80303000", 36, 5.0, 0.45, 0.7, pooled=False, gravity=0.6),
        "dark_hit": effect("dark_hit", "#B36BFF", "#30104000", 20, 3.0, 0.3, 0.5, pooled=False),
        "frost_hit": effect("frost_hit", "#A8E8FF", "#FFFFFF00", 20, 3.0, 0.3, 0.5, pooled=False),
        "magic_hit": effect("magic_hit", "#FF7BE5", "#6020A000", 20, 3.0, 0.3, 0.5, pooled=False),
    }



def screen_modules():
    """Each tools/ui_<screen>.py adds its templates through layouts() -> {path: tree}; it may
    `import gen_ui as ui` for the shared widget helpers. A new screen needs no edit here."""
    import glob
    import importlib
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    found = {}
    for path in sorted(glob.glob(os.path.join(here, "ui_*.py"))):
        module = importlib.import_module(os.path.splitext(os.path.basename(path))[0])
        found.update(module.layouts())
    return found


def main():
    layouts = {
        "UI/MainUI": main_ui(),
        "UI/RewardUI": reward_ui(),
        "UI/LuckUI": luck_ui(),
        "UI/ComposeUI": compose_ui(),
        "UI/jumpGold": jump_gold(),
        "UI/cardLevel": card_level(),
        "UI/tips": tips(),
        "UI/goldFly": gold_fly(),
        "UI/heroInfoItem": hero_info_item(),
        "UI/btnHeroSkillItem": btn_hero_skill_item(),
        "UI/showModelCard": show_model_card(),
    }
    for name, tree in particles().items():
        layouts["Perfabs/particle/" + name] = tree
    layouts.update(screen_modules())
    for path, tree in layouts.items():
        write(path, tree)
    write_sprites()
    print("wrote %d templates under %s" % (len(layouts), os.path.normpath(ROOT)), file=sys.stderr)


if __name__ == "__main__":
    main()
