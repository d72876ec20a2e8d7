"""The figures: one body per combat class, built from the engine's simple shapes, plus the
pieces heroes, elites and bosses add (crowns, capes, trims, banners). Every figure faces +Z
with its feet at y 0 and stands about one unit tall before the unit's own scale.

Team-coloured pieces use the slots "$main", "$light" and "$dark" (see unitkit). The first mesh
in depth-first order is the torso: the code tints that one.
"""
from unitkit import (EYE, GOLD, GOLD_DARK, LEATHER, SHADOW, SKIN, STEEL, STEEL_DARK, WOOD, WOOD_DARK, mesh, node,
                     part)

HAIR = "#5C3A21"
BOW = "#C08A4E"

def ground_pieces(shadow=0.62, ring=0.66):
    """The soft shadow, and the quality badge the code shows for qualities above 1."""
    return [
        part("shadow", "Plane", (shadow, 0, shadow), (0, 0.004, 0), SHADOW, texture="engine/particle"),
        node("quality", (0, 0.012, 0), active=False, components=[mesh("Plane", (ring, 0, ring), "#FFFFFF")]),
    ]


def head(y=0.74, skin=SKIN, extra=None, eyes=EYE, size=0.33, hair=HAIR):
    """A round head with two eyes; `hair` (None for hoods and helms) covers the back."""
    kids = [
        part("eyeL", "Box", (0.05, 0.07, 0.02), (-0.068, 0, size * 0.45), eyes),
        part("eyeR", "Box", (0.05, 0.07, 0.02), (0.068, 0, size * 0.45), eyes),
    ]
    if hair:
        kids.append(part("hair", "Box", (size * 0.8, size * 0.68, size * 0.24), (0, 0.01, -size * 0.39), hair))
    return part("head", "Sphere", (size, size * 0.95, size * 0.95), (0, y, 0), skin, children=kids + (extra or []))


def cone_helm(y, width=0.37, color=STEEL):
    """A round rim and a pointed top: a helmet that reads well from above and costs little."""
    return [part("helmRim", "Cylinder", (width, 0.1, width), (0, y + 0.05, -0.01), color),
            part("helmTop", "Cone", (width * 0.92, 0.16, width * 0.92), (0, y + 0.18, -0.01), color)]


def arm(side, held=None, color="$main", y=0.42, skin=SKIN):
    """An arm hanging at the side; `held` pieces are placed at its hand."""
    x = 0.215 if side == "R" else -0.215
    return part(f"arm{side}", "Box", (0.1, 0.24, 0.11), (x, y, 0), color, children=[
        part(f"hand{side}", "Box", (0.1, 0.09, 0.1), (0, -0.16, 0.01), skin, children=held),
    ])


def legs(color="$dark"):
    return [part("legL", "Box", (0.12, 0.2, 0.14), (-0.085, 0.1, 0), color),
            part("legR", "Box", (0.12, 0.2, 0.14), (0.085, 0.1, 0), color)]


def torso(color="$main", size=(0.34, 0.32, 0.24), y=0.4, shape="Box", extra=None):
    return part("body", shape, size, (0, y, 0), color, children=extra)


def belt(color=LEATHER):
    return part("belt", "Box", (0.36, 0.05, 0.26), (0, 0.26, 0), color)


def sword(name="sword", length=0.5, blade=STEEL, guard=GOLD_DARK, tilt=25, lean=-25):
    """A sword held up in a hand; lean tilts it outwards (negative for the right hand)."""
    return node(name, (0, -0.02, 0.04), (tilt, 0, lean), children=[
        part("grip", "Box", (0.045, 0.12, 0.045), (0, 0, 0), LEATHER),
        part("guard", "Box", (0.2, 0.045, 0.06), (0, 0.07, 0), guard),
        part("blade", "Box", (0.075, length, 0.025), (0, 0.09 + length / 2, 0), blade),
    ])


def dagger(name, blade=STEEL, turn=0):
    return node(name, (0, -0.03, 0.05), (-15, turn, 0), children=[
        part("grip", "Box", (0.04, 0.04, 0.09), (0, 0, 0), LEATHER),
        part("blade", "Box", (0.06, 0.025, 0.3), (0, 0, 0.19), blade),
    ])


# ---- the eight classes

def daobing():
    return [
        torso(extra=[part("chest", "Box", (0.2, 0.14, 0.02), (0, 0.04, 0.125), STEEL)]),
        *legs(), belt(),
        head(extra=[
            *cone_helm(0.08),
            part("plume", "Box", (0.09, 0.12, 0.28), (0, 0.3, -0.05), "$main"),
        ]),
        arm("R", [sword()]),
        arm("L", [part("buckler", "Cylinder", (0.2, 0.04, 0.2), (-0.04, 0.02, 0.02), "$light", rot=(0, 0, 90))]),
        *ground_pieces(),
    ]


def dunbing():
    return [
        torso(size=(0.38, 0.34, 0.26), extra=[
            part("padL", "Box", (0.14, 0.08, 0.2), (-0.2, 0.15, 0), STEEL),
            part("padR", "Box", (0.14, 0.08, 0.2), (0.2, 0.15, 0), STEEL),
        ]),
        *legs(), belt(),
        head(extra=[
            part("helmet", "Box", (0.37, 0.18, 0.36), (0, 0.15, -0.005), "$dark"),
            part("brow", "Box", (0.39, 0.04, 0.38), (0, 0.07, -0.005), STEEL),
            part("nasal", "Box", (0.04, 0.1, 0.03), (0, 0.05, 0.18), STEEL),
            part("crest", "Box", (0.06, 0.07, 0.32), (0, 0.27, -0.01), STEEL),
        ]),
        arm("R", [sword(length=0.32, tilt=20, lean=-15)]),
        arm("L", [node("shield", (-0.01, 0.14, 0.17), (0, -15, 0), children=[
            part("board", "Box", (0.4, 0.56, 0.07), (0, 0, 0), "$main"),
            part("rim", "Box", (0.44, 0.06, 0.08), (0, 0.27, 0), STEEL),
            part("boss", "Box", (0.13, 0.13, 0.04), (0, 0.02, 0.045), GOLD),
        ])]),
        *ground_pieces(),
    ]


def fashi():
    staff = node("staff", (0.02, -0.04, 0.08), children=[
        part("pole", "Box", (0.05, 1.0, 0.05), (0, 0.3, 0), WOOD),
        part("orb", "Box", (0.13, 0.13, 0.13), (0, 0.88, 0), "#B98CFF", rot=(45, 0, 45), children=[
            node("attackPos"),
        ]),
    ])
    return [
        torso(shape="Cone", size=(0.46, 0.62, 0.42), y=0.32, extra=[
            part("trim", "Box", (0.06, 0.36, 0.02), (0, -0.08, 0.17), GOLD, rot=(-17, 0, 0)),
        ]),
        head(hair="#BDB7AB", extra=[
            part("beard", "Box", (0.2, 0.14, 0.06), (0, -0.1, 0.14), "#F4F1EA"),
            part("brim", "Cylinder", (0.5, 0.03, 0.5), (0, 0.12, 0), "$dark"),
            part("hat", "Cone", (0.3, 0.42, 0.3), (0, 0.33, -0.02), "$dark", rot=(-10, 0, 0)),
        ]),
        arm("R", [staff]),
        arm("L"),
        *ground_pieces(),
    ]


def gongjianshou():
    bow = node("bow", (-0.04, 0.06, 0.12), children=[
        part("grip", "Box", (0.06, 0.14, 0.06), (0, 0, 0), LEATHER),
        part("limbUp", "Box", (0.05, 0.38, 0.05), (0, 0.24, -0.05), BOW, rot=(-22, 0, 0)),
        part("limbDown", "Box", (0.05, 0.38, 0.05), (0, -0.24, -0.05), BOW, rot=(22, 0, 0)),
        part("string", "Box", (0.014, 0.8, 0.014), (0, 0, -0.13), "#F5F0E0"),
        node("attackPos", (0, 0, 0.06)),
    ])
    return [
        torso(extra=[part("strap", "Box", (0.06, 0.4, 0.02), (0, 0, 0.125), LEATHER, rot=(0, 0, 40))]),
        *legs(), belt(),
        head(extra=[
            part("hood", "Sphere", (0.38, 0.37, 0.37), (0, 0.02, -0.05), "$main"),
            part("feather", "Box", (0.03, 0.2, 0.06), (0.12, 0.16, -0.06), "#FFFFFF", rot=(-20, 0, -20)),
        ], hair=None),
        arm("R"),
        arm("L", [bow]),
        node("quiver", (0.08, 0.5, -0.17), (-15, 0, 12), children=[
            part("case", "Box", (0.12, 0.36, 0.12), (0, 0, 0), LEATHER),
            part("arrows", "Box", (0.08, 0.08, 0.08), (0, 0.21, 0), "#FFFFFF"),
        ]),
        *ground_pieces(),
    ]


def qiangbing():
    spear = node("spear", (0, 0.0, 0.05), (14, 0, 0), children=[
        part("shaft", "Box", (0.045, 1.3, 0.045), (0, 0.3, 0), WOOD),
        part("tip", "Cone", (0.09, 0.2, 0.05), (0, 1.04, 0), STEEL),
        part("tassel", "Box", (0.07, 0.08, 0.07), (0, 0.9, 0), "$light"),
    ])
    return [
        torso(extra=[part("plate", "Box", (0.3, 0.16, 0.02), (0, 0.05, 0.125), STEEL_DARK)]),
        *legs(), belt(),
        head(extra=[part("hat", "Cone", (0.6, 0.17, 0.6), (0, 0.17, 0), "$light", children=[
            part("knob", "Box", (0.07, 0.05, 0.07), (0, 0.08, 0), "#E3C27B")])]),
        arm("R", [spear]),
        arm("L"),
        *ground_pieces(),
    ]


def cike():
    hood = "#34304A"
    return [
        torso(color="$dark", size=(0.3, 0.3, 0.22), extra=[
            part("scarf", "Box", (0.3, 0.06, 0.25), (0, 0.16, 0), "$main"),
            part("scarfTail", "Box", (0.09, 0.04, 0.26), (0.06, 0.14, -0.2), "$main", rot=(-25, 0, 0)),
        ]),
        *legs(color=hood), belt(),
        head(extra=[
            part("hood", "Sphere", (0.37, 0.36, 0.36), (0, 0.02, -0.04), hood),
            part("mask", "Box", (0.28, 0.1, 0.05), (0, -0.07, 0.13), hood),
        ], hair=None),
        arm("R", [dagger("daggerR", turn=20)], color="$dark"),
        arm("L", [dagger("daggerL", turn=-20)], color="$dark"),
        *ground_pieces(),
    ]


def qishi():
    horse, mane = "#B0743F", "#4A2E1A"
    rider_y = 0.66
    return [
        part("body", "Box", (0.34, 0.2, 0.36), (0, 0.58, -0.02), "$main", children=[
            part("trim", "Box", (0.36, 0.04, 0.38), (0, -0.1, 0), GOLD),
        ]),
        part("horse", "Box", (0.32, 0.28, 0.66), (0, 0.48, 0), horse, children=[
            part("neck", "Box", (0.14, 0.3, 0.15), (0, 0.2, 0.3), horse, rot=(30, 0, 0)),
            part("muzzle", "Box", (0.13, 0.13, 0.26), (0, 0.34, 0.44), horse, rot=(20, 0, 0), children=[
                part("eyeL", "Box", (0.02, 0.04, 0.04), (-0.068, 0.03, -0.04), EYE),
                part("eyeR", "Box", (0.02, 0.04, 0.04), (0.068, 0.03, -0.04), EYE),
            ]),
            part("mane", "Box", (0.05, 0.3, 0.08), (0, 0.26, 0.22), mane, rot=(30, 0, 0)),
            part("tail", "Box", (0.07, 0.3, 0.07), (0, -0.02, -0.37), mane, rot=(-25, 0, 0)),
            part("blaze", "Box", (0.05, 0.04, 0.2), (0, 0.41, 0.5), "#FFFFFF", rot=(20, 0, 0)),
        ]),
        part("legFL", "Box", (0.09, 0.36, 0.09), (-0.1, 0.18, 0.23), horse),
        part("legFR", "Box", (0.09, 0.36, 0.09), (0.1, 0.18, 0.23), horse),
        part("legBL", "Box", (0.09, 0.36, 0.09), (-0.1, 0.18, -0.23), horse),
        part("legBR", "Box", (0.09, 0.36, 0.09), (0.1, 0.18, -0.23), horse),
        node("rider", (0, rider_y, 0), children=[
            part("chest", "Box", (0.26, 0.26, 0.2), (0, 0.2, -0.02), "$main"),
            head(y=0.46, size=0.28, extra=[
                *cone_helm(0.06, 0.3),
                part("plume", "Box", (0.09, 0.14, 0.26), (0, 0.25, -0.05), "$light"),
            ]),
            part("armR", "Box", (0.08, 0.2, 0.09), (0.18, 0.2, 0), "$main", children=[
                part("handR", "Box", (0.08, 0.08, 0.08), (0, -0.12, 0.02), SKIN, children=[sword(length=0.44, tilt=45)]),
            ]),
            part("armL", "Box", (0.08, 0.2, 0.09), (-0.18, 0.2, 0), "$main"),
            part("legL", "Box", (0.08, 0.2, 0.12), (-0.2, 0.0, 0.04), "$dark"),
            part("legR", "Box", (0.08, 0.2, 0.12), (0.2, 0.0, 0.04), "$dark"),
        ]),
        *ground_pieces(shadow=0.8, ring=0.8),
    ]


def toushiche():
    return [
        part("body", "Box", (0.5, 0.14, 0.72), (0, 0.24, 0), "$main", children=[
            part("planks", "Box", (0.52, 0.04, 0.74), (0, 0.08, 0), WOOD),
        ]),
        part("wheelFL", "Cylinder", (0.28, 0.07, 0.28), (-0.29, 0.14, 0.22), WOOD_DARK, rot=(0, 0, 90)),
        part("wheelFR", "Cylinder", (0.28, 0.07, 0.28), (0.29, 0.14, 0.22), WOOD_DARK, rot=(0, 0, 90)),
        part("wheelBL", "Cylinder", (0.28, 0.07, 0.28), (-0.29, 0.14, -0.22), WOOD_DARK, rot=(0, 0, 90)),
        part("wheelBR", "Cylinder", (0.28, 0.07, 0.28), (0.29, 0.14, -0.22), WOOD_DARK, rot=(0, 0, 90)),
        part("postL", "Box", (0.07, 0.36, 0.07), (-0.17, 0.48, 0.05), WOOD),
        part("postR", "Box", (0.07, 0.36, 0.07), (0.17, 0.48, 0.05), WOOD),
        part("axle", "Box", (0.42, 0.06, 0.06), (0, 0.64, 0.05), WOOD_DARK),
        node("arm", (0, 0.64, 0.05), (-40, 0, 0), children=[
            part("beam", "Box", (0.07, 0.07, 0.72), (0, 0, -0.24), WOOD),
            part("bucket", "Box", (0.2, 0.08, 0.2), (0, 0.04, -0.58), WOOD_DARK, children=[
                part("rock", "Box", (0.15, 0.14, 0.15), (0, 0.1, 0), "#8E8C86", rot=(30, 40, 20),
                     children=[node("attackPos")]),
            ]),
        ]),
        node("flag", (0.2, 0.3, 0.32), children=[
            part("pole", "Box", (0.025, 0.5, 0.025), (0, 0.25, 0), WOOD_DARK),
            part("cloth", "Box", (0.02, 0.14, 0.2), (0, 0.42, -0.1), "$light"),
        ]),
        *ground_pieces(shadow=0.9, ring=0.9),
    ]


CLASS_BODIES = {"daobing": daobing, "dunbing": dunbing, "fashi": fashi, "gongjianshou": gongjianshou,
                "qiangbing": qiangbing, "cike": cike, "qishi": qishi, "toushiche": toushiche}


# ---- additions for heroes and elites (children patches on a class body)

def crown(y, color=GOLD):
    return node("crown", (0, y, 0), children=[
        part("band", "Box", (0.24, 0.07, 0.24), (0, 0, 0), color),
        part("spikeF", "Cone", (0.07, 0.1, 0.05), (0, 0.08, 0.1), color),
        part("spikeL", "Cone", (0.07, 0.1, 0.05), (-0.1, 0.08, 0), color),
        part("spikeR", "Cone", (0.07, 0.1, 0.05), (0.1, 0.08, 0), color),
        part("gem", "Box", (0.05, 0.05, 0.02), (0, 0.0, 0.125), "#E8344A"),
    ])


def cape(color="#7B4FD6", y=0.44, z=-0.15, width=0.38, length=0.5):
    return node("cape", (0, y, z), (10, 0, 0), children=[
        part("cloth", "Box", (width, length, 0.035), (0, 0, 0), color),
        part("hem", "Box", (width + 0.02, 0.05, 0.04), (0, -length / 2, 0), GOLD),
    ])


def banner(color="$main", trim=GOLD):
    """An elite's standard on its back."""
    return node("banner", (-0.1, 0.4, -0.16), children=[
        part("pole", "Box", (0.03, 0.9, 0.03), (0, 0.3, 0), WOOD_DARK),
        part("flag", "Box", (0.26, 0.2, 0.02), (0.14, 0.62, 0), color),
        part("flagTrim", "Box", (0.27, 0.04, 0.025), (0.14, 0.51, 0), trim),
        part("top", "Cone", (0.06, 0.1, 0.06), (0, 0.8, 0), trim),
    ])


def shoulder_pads(color=GOLD, y=0.56, x=0.22):
    return [part("goldPadL", "Box", (0.14, 0.07, 0.2), (-x, y, 0), color),
            part("goldPadR", "Box", (0.14, 0.07, 0.2), (x, y, 0), color)]


def recolor(name, color, children=None):
    """A patch entry: re-colour the named node's mesh."""
    entry = {"name": name, "components": [{"type": "MeshRenderer", "material": {"color": color}}]}
    if children:
        entry["children"] = children
    return entry


def add_to(name, children):
    return {"name": name, "children": children}
