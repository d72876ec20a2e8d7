#!/usr/bin/env python3
"""Writes the main scene and the two decorative scenes.

    python3 tools/gen_scene.py            # writes assets/Scenes/main.json, assets/Perfabs/scenes/*,
                                          # assets/Material/cardUnlock.json

The main scene holds the camera with its three view markers and the Game node with every anchor
the controller finds by name (soldierParent_r, soldierParent_b, bulletParent, particleLayer,
geziSoldierBlue with the 49 cells, delectCard with particDelectCard, bossParent, yanhua, the
ground the drag follows) and the interface root with the screens (instances of the UI templates).

Board layout (world units, Y up, the enemy towards +Z):
  cell "gezi_N", N = row * 7 + col, stands at x = 6.1 + 1.8 * col, z = 7.2 - 1.8 * row, so row 0 is the
  one nearest the enemy and the level-1 group (cells 2-4, 9-11, 16-18) sits in the centre of the
  front rows. The enemy line-ups stand from z = 12.6 on (row 0 facing the player), the delete
  zone between the two.
"""
import json
import os
import random
import daily_screens
import reward_screens

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")

CELL = 1.8
COL0_X = 6.1
ROW0_Z = 7.2
DELETE_Z = 9.9
CENTRE_X = COL0_X + 3 * CELL  # 11.5
UI_LAYER = 5
GROUND_LAYER = 8
SHOW_MODEL_LAYER = 9

LOCKED_TILE = "#4E545C"    # dark stone
# The cell groups by the level that opens them (the game's own table); level 1 is open at once.
UNLOCK_GROUPS = {
    10: [1, 8, 15, 22, 23, 24, 25, 26, 5, 19, 12],
    20: [0, 7, 14, 21, 6, 13, 20, 27] + list(range(28, 35)),
    30: list(range(35, 42)),
    40: list(range(42, 49)),
}
UNLOCKED_TILE = "#E2DCCA"  # light stone


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def mesh(shape, size, color, offset=None, unlit=False, texture=None):
    m = {"type": "MeshRenderer", "shape": shape, "size": size, "material": {"color": color}}
    if offset:
        m["offset"] = offset
    if unlit:
        m["material"]["unlit"] = True
    if texture:
        m["material"]["mainTexture"] = texture
    return m


def node(name, position=None, components=None, children=None, **extra):
    n = {"name": name}
    if position is not None:
        n["position"] = position
    n.update(extra)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def stretched():
    # Anchored at 0: the rect covers its parent and its pivot sits at the parent's centre.
    return {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
            "anchoredPosition": [0, 0]}


# ---- the board

def cell(index):
    row, col = divmod(index, 7)
    x = COL0_X + CELL * col
    z = ROW0_Z - CELL * row
    ring = lambda name, color: node(name, [0, 0.12, 0], [mesh("Cylinder", [1.72, 0.04, 1.72], color, unlit=True)],
                                    active=False)
    children = [node("gezi_cd"), ring("selfParticle", "#FFD54AD0"), ring("otherParticle", "#6EE7FFB0")]
    opens_at = next((level for level, cells in UNLOCK_GROUPS.items() if index in cells), None)
    if opens_at:
        # What opens this tile, on its top; the cell hides it when it unlocks.
        children.append(node("lockMark", [0, 0.102, 0], [
            mesh("Plane", [1.44, 0, 1.44], "#FFFFFF", unlit=True, texture=f"Texture/Board/lock_{opens_at}")],
            layer=GROUND_LAYER))
    return node(
        f"gezi_{index}", [x, 0, z],
        [mesh("Box", [1.66, 0.2, 1.66], LOCKED_TILE),
         {"type": "BoxCollider", "size": [CELL, 0.2, CELL]},
         {"type": "Card"}],
        children,
        tag="gezi_soldier", layer=GROUND_LAYER)


def trash_bin():
    # A small bin standing on the slab: what a card dragged here turns into.
    return node("bin", [0, 0.08, 0], children=[
        node("can", [0, 0.32, 0], [mesh("Cylinder", [0.62, 0.64, 0.62], "#D8DDE3")]),
        node("band", [0, 0.5, 0], [mesh("Cylinder", [0.66, 0.06, 0.66], "#9AA3AD")]),
        node("lid", [0, 0.68, 0], [mesh("Cylinder", [0.74, 0.08, 0.74], "#B5BDC6")]),
        node("handle", [0, 0.76, 0], [mesh("Box", [0.26, 0.06, 0.08], "#7D8690")]),
    ])


def delete_zone():
    return node(
        "delectCard", [CENTRE_X, 0, DELETE_Z],
        [mesh("Box", [3.8, 0.16, 1.3], "#A33A3A"),
         {"type": "BoxCollider", "center": [0, 0.4, 0], "size": [4.0, 1.0, 1.5]}],
        [trash_bin(),
         node("particDelectCard", [0, 0.1, 0], [mesh("Cylinder", [4.8, 0.04, 2.2], "#FF5A4AB0", unlit=True)],
              active=False)],
        tag="delect_card", layer=GROUND_LAYER)


def fireworks():
    bursts = []
    for i, (x, z, color) in enumerate([(-4, 2, "#FFD54A"), (0, 5, "#FF6E8A"), (4, 2, "#7FE3FF")]):
        bursts.append(node(f"burst_{i}", [x, 6, z], [{
            "type": "ParticleSystem", "duration": 1.1, "loop": True, "startDelay": 0.25 * i,
            "startLifetime": 0.9, "startSpeed": 5.0, "startSize": 0.35, "startColor": color,
            "endColor": color[:7] + "00", "endSizeScale": 0.3, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 36}], "shape": "Sphere", "shapeRadius": 0.3,
            "gravityModifier": 0.35, "maxParticles": 120, "randomSeed": 7 + i}]))
    return node("yanhua", [CENTRE_X, 0, 14], children=bursts, active=False)


def camera_rig():
    # The camera starts where the board view is, so the first flight to it does not move it.
    main_view = {"position": [CENTRE_X, 34.0, -13.5], "rotation": [58, 0, 0]}
    # The battle is fought between the board's front rows and the line-up: the view centres on
    # that ground, below the battle display's counters and above its skill buttons.
    game_view = {"position": [CENTRE_X, 25.0, -3.0], "rotation": [62, 0, 0]}
    enemy_view = {"position": [CENTRE_X, 21.0, 1.0], "rotation": [60, 0, 0]}
    not_showcase = 0xFFFFFFFF & ~(1 << SHOW_MODEL_LAYER)
    return node("CameraRig", children=[
        node("Main Camera", main_view["position"],
             [{"type": "Camera", "fieldOfView": 46, "nearClip": 0.3, "farClip": 200,
               "clearColor": "#8FC8F0", "cullingMask": not_showcase},
              {"type": "CameraManager"}],
             tag="MainCamera", rotation=main_view["rotation"]),
        node("mainNode", main_view["position"], rotation=main_view["rotation"]),
        node("gameNode", game_view["position"], rotation=game_view["rotation"]),
        node("enemyNode", enemy_view["position"], rotation=enemy_view["rotation"]),
    ])


def above_screens(top_layer):
    """The UI root's children from the reward screens on, with the tutorial over every screen
    (its darkening must cover whatever a step opens) and under the tips."""
    rest = reward_screens.under_ui_root(top_layer)
    rest.insert(rest.index(top_layer), {"template": "UI/TutorialUI"})
    return rest


def ui_root():
    layer = lambda name: node(name, components=[stretched()], layer=UI_LAYER)
    return node("UIRoot", components=[
        {"type": "Canvas", "referenceResolution": [720, 1280]}, stretched()],
        children=[layer("goldShowUI"), {"template": "UI/GameUI"}, {"template": "UI/MainUI"},
                  {"template": "UI/ComposeUI"}, {"template": "UI/RewardUI"}, {"template": "UI/LuckUI"},
                  {"template": "UI/HeroUpgradeUI"}, {"template": "UI/OffLineUI"}]
        + daily_screens.under_ui_root()
        + above_screens(layer("topShowUI")),
        layer=UI_LAYER)


def main_scene():
    game = node("Game", components=[{"type": "Game"}], children=[
        node("ground", [CENTRE_X, -0.05, 10], [{"type": "BoxCollider", "size": [80, 0.1, 110]}],
             tag="ground", layer=GROUND_LAYER),
        node("geziSoldierBlue", children=[cell(i) for i in range(49)]),
        delete_zone(),
        node("bossParent"),
        node("soldierParent_b"),
        node("soldierParent_r"),
        node("bulletParent"),
        node("particleLayer"),
        fireworks(),
        ui_root(),
    ])
    analytics = node("AnalyticsMgr", components=[{"type": "AnalyticsMgr"}])
    return node("main", children=[camera_rig(), game] + reward_screens.managers() + [analytics])


# ---- decorative scenes

def tree(name, pos, scale, trunk, crown, rnd):
    h = 1.2 * scale
    return node(name, pos, children=[
        node("trunk", [0, h / 2, 0], [mesh("Cylinder", [0.35 * scale, h, 0.35 * scale], trunk)]),
        node("crown", [0, h + 0.9 * scale, 0], [mesh("Cone", [1.8 * scale, 2.2 * scale, 1.8 * scale], crown)]),
        node("crown2", [0, h + 1.9 * scale, 0], [mesh("Cone", [1.3 * scale, 1.6 * scale, 1.3 * scale], crown)]),
    ], rotation=[0, rnd.randint(0, 359), 0])


def rock(name, pos, scale, color, rnd):
    return node(name, pos, [mesh("Sphere", [1.4 * scale, 0.8 * scale, 1.1 * scale], color, offset=[0, 0.3 * scale, 0])],
                rotation=[0, rnd.randint(0, 359), 0])


def fence(name, start, count, axis, color):
    posts = []
    for i in range(count):
        offset = [2.0 * i, 0, 0] if axis == "x" else [0, 0, 2.0 * i]
        posts.append(node(f"post_{i}", offset, [mesh("Box", [0.18, 1.0, 0.18], color, offset=[0, 0.5, 0])]))
    rail_len = 2.0 * (count - 1)
    rail_size = [rail_len, 0.12, 0.08] if axis == "x" else [0.08, 0.12, rail_len]
    mid = [rail_len / 2, 0, 0] if axis == "x" else [0, 0, rail_len / 2]
    for k, y in enumerate((0.45, 0.8)):
        posts.append(node(f"rail_{k}", [mid[0], y, mid[2]], [mesh("Box", rail_size, color)]))
    return node(name, start, children=posts)


def decorative_scene(name, ground, field, trunk, crowns, rock_color, fence_color, seed):
    rnd = random.Random(seed)
    children = [
        node("ground", [CENTRE_X, -0.06, 10], [mesh("Box", [90, 0.1, 120], ground)]),
        node("field", [CENTRE_X, -0.04, 11], [mesh("Box", [19, 0.06, 36], field)]),
        node("path", [CENTRE_X, -0.03, 11], [mesh("Box", [5.5, 0.05, 3.2], field)]),
    ]
    k = 0
    # Trees along both sides of the field beyond the board and behind the enemy; the board, the
    # delete zone and the line-ups keep the middle.
    for side in (-1, 1):
        for i in range(7):
            x = CENTRE_X + side * rnd.uniform(8.0, 9.8)
            z = 10 + i * 3.4 + rnd.uniform(-0.8, 0.8)
            children.append(tree(f"tree_{k}", [round(x, 2), 0, round(z, 2)], rnd.uniform(0.8, 1.2), trunk,
                                 rnd.choice(crowns), rnd))
            k += 1
    for i in range(9):
        x = CENTRE_X - 10 + i * 2.5 + rnd.uniform(-0.6, 0.6)
        children.append(tree(f"tree_{k}", [round(x, 2), 0, round(26 + rnd.uniform(0, 2), 2)], rnd.uniform(1.0, 1.4),
                             trunk, rnd.choice(crowns), rnd))
        k += 1
    for i in range(8):
        side = -1 if i % 2 == 0 else 1
        x = CENTRE_X + side * rnd.uniform(7.2, 8.4)
        z = 9 + i * 2.4 + rnd.uniform(-0.6, 0.6)
        children.append(rock(f"rock_{i}", [round(x, 2), 0, round(z, 2)], rnd.uniform(0.4, 0.8), rock_color, rnd))
    children.append(fence("fence_left", [CENTRE_X - 7.6, 0, -5], 16, "z", fence_color))
    children.append(fence("fence_right", [CENTRE_X + 7.6, 0, -5], 16, "z", fence_color))
    children.append(fence("fence_back", [CENTRE_X - 7.6, 0, 25], 9, "x", fence_color))
    return node(name, children=children, layer=0)


def main():
    write("Scenes/main.json", main_scene())
    write("Perfabs/scenes/scene_1.json", decorative_scene(
        "scene_1", ground="#6FB04A", field="#8CCB5E", trunk="#7A5230",
        crowns=["#2F8F3A", "#3AA348", "#267A32"], rock_color="#9A9A92", fence_color="#B08A5A", seed=11))
    write("Perfabs/scenes/scene_2.json", decorative_scene(
        "scene_2", ground="#C9A15A", field="#DDBB73", trunk="#5E4026",
        crowns=["#D9822B", "#C2542D", "#E0A83A"], rock_color="#8A7F73", fence_color="#8C6A44", seed=23))
    write("Material/cardUnlock.json", {"color": UNLOCKED_TILE, "comment": "an open board cell: light stone"})


if __name__ == "__main__":
    main()
