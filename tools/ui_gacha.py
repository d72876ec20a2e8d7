"""The gacha wheel: eight slots in a ring around the spin button, and the running marker."""
import gen_ui as ui
import daily_common as dc

# Clockwise from the top-left corner; slot i shows the i-th wheel record.
RING = [(-190, 190), (0, 190), (190, 190), (190, 0), (190, -190), (0, -190), (-190, -190), (-190, 0)]
SLOT = (168, 168)


def slot(i, pos):
    # One reward per slot: the icons share the middle, each with its amount.
    kids = [
        ui.picture("currentShow", "Texture/UI/current_frame", (0, 0), (SLOT[0] + 10, SLOT[1] + 10), active=False),
        dc.amount("imgGold", "Texture/UI/icon_gold", "txtGoldValue", (0, 16), 88, 30),
        dc.amount("imgDiamond", "Texture/UI/icon_diamond", "txtDiamondValue", (0, 16), 80, 30),
        dc.amount("imgCardS", "Texture/UI/icon_card", "txtCardS", (0, 16), 80, 30),
        dc.amount("imgCardH", "Texture/UI/icon_hero_card", "txtCardH", (0, 16), 80, 30),
        ui.picture("imgCardHTip", "Texture/UI/hero_badge", (62, 62), (64, 64), active=False, children=[
            ui.label("txtCardHNum", "+1", (0, 0), (64, 40), 26, ui.WHITE)]),
    ]
    return ui.node("slot%d" % (i + 1), pos, SLOT, comps=[ui.image("Texture/UI/slot_tile", corner=20),
                                                          {"type": "GachaItem"}], children=kids)


def gacha_ui():
    size = (680, 900)
    wheel = ui.node("slots", (0, 36), (600, 600), comps=[ui.image("Texture/UI/wheel_bg", corner=40)],
                    children=[slot(i, (x, y)) for i, (x, y) in enumerate(RING)])
    inside = [
        ui.close_button(size),
        wheel,
        ui.picture("signNode", "Texture/UI/spin_marker", (0, 0), (188, 188)),
        ui.button("btnDoGacha", "Texture/UI/btn_green", (0, 36), (168, 150), caption="SPIN", font=44),
        ui.button("btnGetVideo", "Texture/UI/btn_yellow", (0, 36), (168, 150), children=[
            ui.picture("video", "Texture/UI/icon_video", (0, 28), (64, 52)),
            ui.label("caption", "SPIN", (0, -30), (160, 50), 38)]),
        ui.label("nextCaption", "Next free spin", (0, -300), (400, 36), 26, ui.GOLD),
        ui.node("timeRow", (0, -346), (420, 48), comps=[ui.image("Texture/UI/money_bg", corner=24)], children=[
            ui.picture("clock", "Texture/UI/clock", (-180, 0), (34, 34)),
            ui.label("txtTime", "00:00:00later refresh", (18, 0), (360, 40), 26, ui.WHITE)]),
    ]
    return ui.screen("GachaUI", "GachaUI", [ui.dim(), ui.panel("panel", size, "LUCKY SPIN", inside)])


def layouts():
    return {"UI/GachaUI": gacha_ui()}
