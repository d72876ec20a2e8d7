"""The box summary (a list of the box's reward tiles) with its reveal overlay, and the tile."""
import gen_ui as ui
import rewards_common as rc


def reveal():
    card = ui.node("imgCard", (0, 250), (280, 340), comps=[ui.image("Texture/UI/card_frame_gold", corner=24)],
                   children=[
                       ui.picture("imgGold", "Texture/UI/icon_gold", (0, 10), (170, 170), active=False),
                       ui.picture("imgDiamon", "Texture/UI/icon_diamond", (0, 10), (160, 160), active=False),
                       ui.node("imgShowModel", (0, 10), (250, 250), comps=[{"type": "RawImage", "raycastTarget": False}],
                               active=False),
                       ui.picture("imgNew", "Texture/UI/badge_new", (-96, 148), (92, 44), active=False),
                   ])
    box = ui.node("imgBox", (0, -330), (230, 230), children=[
        ui.picture("imgBoxClose", "Texture/UI/iconBoxClose", (0, 0), (230, 230)),
        ui.picture("imgBoxOpen", "Texture/UI/iconBoxOpen", (0, 0), (230, 230), active=False),
    ])
    delay = ui.node("delayShow", (0, 0), (600, 300), active=False, children=[
        ui.picture("imgName", "Texture/UI/touming", (0, 40), (300, 56)),
        ui.label("txtAddValue", "+1", (0, -10), (300, 56), 44, ui.GOLD),
        ui.node("heroShow", (0, -70), (420, 60), active=False, children=[
            ui.label("txtLevel", "HERO CARDS", (0, 22), (420, 30), 22, ui.WHITE),
            ui.bar("heroPrice", (0, -12), (360, 30), font=22),
        ]),
        ui.node("goldShow", (0, -70), (300, 50), active=False, children=[
            ui.picture("goldIcon", "Texture/UI/icon_gold", (-60, 0), (44, 44)),
            ui.label("txtGold", "0", (30, 0), (160, 48), 34, ui.WHITE, align="MiddleLeft")]),
        ui.node("diamonShow", (0, -70), (300, 50), active=False, children=[
            ui.picture("diamondIcon", "Texture/UI/icon_diamond", (-60, 0), (44, 44)),
            ui.label("txtDiamon", "0", (30, 0), (160, 48), 34, ui.WHITE, align="MiddleLeft")]),
    ])
    kids = [
        ui.node("dimReveal", stretch=True, comps=[ui.image("", "#070B18EE", raycast=True)]),
        ui.picture("imgRotate", "Texture/UI/glow", (0, 250), (640, 640)),
        ui.label("revealTitle", "YOU GOT", (0, 500), (500, 70), 52, ui.GOLD),
        box, card, delay,
        rc.main_button("goOn", (0, -520), "CONTINUE", sprite="Texture/UI/btn_yellow"),
    ]
    return ui.screen("boxRewardUI", "ShowBoxRewardUI", kids)


def get_box_ui():
    size = (660, 880)
    inside = [
        rc.x_button(size),
        ui.picture("imgRotate", "Texture/UI/glow", (0, 40), (600, 600)),
        rc.scroll("scroll", (0, 20), (620, 500)),
        rc.main_button("btnGet", (0, -330), "COLLECT"),
    ]
    return ui.screen("GetBoxUI", "GetBoxUI", [rc.dim(), ui.panel("panel", size, "BOX REWARDS", inside), reveal()])


def layouts():
    return {
        "UI/GetBoxUI": get_box_ui(),
        "UI/getBoxItem": rc.reward_tile("getBoxItem", "GetBoxItem", with_new=True),
    }
