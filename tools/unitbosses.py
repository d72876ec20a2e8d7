"""The five bosses: figures of their own (they fight only on the enemy side), built from the same
pieces as the class bodies but heavier, each with a crown or a cape. The code scales them up
(their kinds' scale), so they are drawn at about a soldier's size here.
"""
from unitbodies import arm, belt, cape, crown, ground_pieces, head, legs, sword, torso
from unitkit import GOLD, GOLD_DARK, LEATHER, STEEL, STEEL_DARK, WOOD, WOOD_DARK, node, part


def axe(name="axe", head_color=STEEL):
    return node(name, (0, -0.02, 0.05), (30, 0, 0), children=[
        part("haft", "Box", (0.05, 0.72, 0.05), (0, 0.3, 0), WOOD),
        part("bladeF", "Box", (0.04, 0.26, 0.2), (0, 0.58, 0.1), head_color),
        part("bladeB", "Box", (0.04, 0.2, 0.14), (0, 0.58, -0.08), head_color),
    ])


def horns(color="#F2E6CC", y=0.12, spread=0.15, tilt=30):
    return [part("hornL", "Cone", (0.08, 0.2, 0.08), (-spread, y, 0), color, rot=(0, 0, tilt)),
            part("hornR", "Cone", (0.08, 0.2, 0.08), (spread, y, 0), color, rot=(0, 0, -tilt))]


def wings(color, y=0.55):
    return [part("wingL", "Box", (0.46, 0.3, 0.03), (-0.28, y, -0.16), color, rot=(0, 25, 25)),
            part("wingR", "Box", (0.46, 0.3, 0.03), (0.28, y, -0.16), color, rot=(0, -25, -25))]


def boss_warlord():
    green = "#7CC456"
    return [
        torso(size=(0.4, 0.34, 0.28), extra=[part("strap", "Box", (0.07, 0.42, 0.02), (0, 0, 0.145), LEATHER,
                                                 rot=(0, 0, -35))]),
        *legs(color=LEATHER), belt(GOLD_DARK),
        head(skin=green, size=0.36, hair=None, extra=[
            part("earL", "Cone", (0.08, 0.2, 0.06), (-0.2, 0.02, 0), green, rot=(0, 0, 70)),
            part("earR", "Cone", (0.08, 0.2, 0.06), (0.2, 0.02, 0), green, rot=(0, 0, -70)),
            part("tuskL", "Cone", (0.03, 0.07, 0.03), (-0.06, -0.09, 0.16), "#FFFFFF"),
            part("tuskR", "Cone", (0.03, 0.07, 0.03), (0.06, -0.09, 0.16), "#FFFFFF"),
            crown(0.19),
        ]),
        arm("R", [axe()], skin=green),
        arm("L", skin=green),
        cape("$dark"),
        *ground_pieces(),
    ]


def boss_golem():
    stone, moss, glow = "#9A968C", "#6FA24A", "#FFB02E"
    return [
        part("body", "Box", (0.54, 0.46, 0.38), (0, 0.5, 0), stone, children=[
            part("rune", "Box", (0.3, 0.08, 0.02), (0, 0.06, 0.195), "$main"),
            part("moss", "Box", (0.3, 0.05, 0.3), (0.05, 0.24, -0.02), moss),
        ]),
        part("legL", "Box", (0.18, 0.28, 0.2), (-0.14, 0.14, 0), STEEL_DARK),
        part("legR", "Box", (0.18, 0.28, 0.2), (0.14, 0.14, 0), STEEL_DARK),
        part("head", "Box", (0.26, 0.22, 0.24), (0, 0.84, 0.02), stone, children=[
            part("eyeL", "Box", (0.06, 0.04, 0.02), (-0.06, 0.01, 0.125), glow),
            part("eyeR", "Box", (0.06, 0.04, 0.02), (0.06, 0.01, 0.125), glow),
            node("crownRoot", (0, 0.11, 0), children=[
                part("gemL", "Cone", (0.07, 0.14, 0.07), (-0.08, 0.06, 0), "$light"),
                part("gemM", "Cone", (0.08, 0.18, 0.08), (0, 0.08, 0), "$light"),
                part("gemR", "Cone", (0.07, 0.14, 0.07), (0.08, 0.06, 0), "$light"),
            ]),
        ]),
        part("armR", "Box", (0.18, 0.5, 0.2), (0.38, 0.46, 0.02), stone, children=[
            part("fistR", "Box", (0.22, 0.2, 0.22), (0, -0.3, 0.02), STEEL_DARK),
        ]),
        part("armL", "Box", (0.18, 0.5, 0.2), (-0.38, 0.46, 0.02), stone, children=[
            part("fistL", "Box", (0.22, 0.2, 0.22), (0, -0.3, 0.02), STEEL_DARK),
        ]),
        *ground_pieces(shadow=0.85, ring=0.85),
    ]


def boss_lich():
    bone, robe = "#EEE8D8", "#4B2C6E"
    staff = node("staff", (0.02, -0.04, 0.08), children=[
        part("pole", "Cylinder", (0.05, 1.05, 0.05), (0, 0.32, 0), WOOD_DARK),
        part("skullTop", "Sphere", (0.17, 0.17, 0.17), (0, 0.9, 0), "#7CF08A", children=[node("attackPos")]),
    ])
    return [
        torso(shape="Cone", size=(0.5, 0.66, 0.46), y=0.33, extra=[
            part("sash", "Box", (0.07, 0.4, 0.02), (0, -0.06, 0.19), "$main", rot=(-17, 0, 0)),
        ]),
        part("robeBack", "Cone", (0.56, 0.4, 0.5), (0, 0.2, -0.03), robe),
        head(skin=bone, eyes="#7CF08A", hair=None, extra=[
            part("jaw", "Box", (0.2, 0.06, 0.1), (0, -0.13, 0.1), bone),
            crown(0.17, GOLD),
        ]),
        arm("R", [staff], color=robe, skin=bone),
        arm("L", color=robe, skin=bone),
        cape("$dark", length=0.58),
        *ground_pieces(),
    ]


def boss_dragon():
    scale_color = "#B8322A"
    return [
        torso(size=(0.38, 0.34, 0.26), extra=[
            part("breast", "Box", (0.26, 0.18, 0.02), (0, 0.04, 0.135), GOLD),
        ]),
        *legs(color=STEEL_DARK), belt(GOLD_DARK),
        head(extra=[
            part("helmet", "Sphere", (0.37, 0.26, 0.37), (0, 0.09, -0.01), STEEL_DARK),
            part("snout", "Box", (0.14, 0.06, 0.1), (0, 0.09, 0.18), STEEL_DARK),
            *horns("#F2C94C", y=0.2, spread=0.12, tilt=25),
        ]),
        arm("R", [sword(length=0.6, blade="#FFB347", tilt=40)], color=STEEL_DARK),
        arm("L", color=STEEL_DARK),
        *wings(scale_color),
        part("tail", "Cone", (0.12, 0.42, 0.12), (0, 0.22, -0.3), scale_color, rot=(-60, 0, 0)),
        cape("$main", length=0.46),
        *ground_pieces(shadow=0.8, ring=0.8),
    ]


def boss_demon():
    skin, dark = "#C2382E", "#3A1820"
    return [
        torso(color=dark, size=(0.42, 0.36, 0.28), extra=[
            part("chest", "Box", (0.3, 0.16, 0.02), (0, 0.05, 0.145), "$main"),
        ]),
        *legs(color=dark), belt(GOLD),
        head(skin=skin, eyes="#FFE14D", size=0.35, hair="#2A1418", extra=[
            *horns("#2A2226", y=0.17, spread=0.14, tilt=20),
            crown(0.19),
        ]),
        arm("R", [sword(length=0.66, blade="#FF6A2A", guard=GOLD, tilt=40)], color=dark, skin=skin),
        arm("L", color=dark, skin=skin),
        *wings("#2A1418"),
        cape("#5A0F14", length=0.56),
        *ground_pieces(shadow=0.8, ring=0.8),
    ]


BOSS_BODIES = {"boss_warlord": boss_warlord, "boss_golem": boss_golem, "boss_lich": boss_lich,
               "boss_dragon": boss_dragon, "boss_demon": boss_demon}
