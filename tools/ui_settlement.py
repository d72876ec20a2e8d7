"""The settlement screen: outcome ribbon, level, battle gold, the box bar and the bar through
the group of five levels with a mark per level, and the two ways out."""
import gen_ui as ui
import rewards_common as rc

# Where each level of a group stands on the level bar (a fraction of its width).
MARKS = [0.16, 0.3, 0.455, 0.615, 0.765]


def level_group(width):
    kids = [ui.bar("barGame", (0, 0), (width, 30), fill_sprite="Texture/UI/bar_fill", with_text=False)]
    for i, f in enumerate(MARKS):
        x = -width / 2 + f * width
        kids.append(ui.picture("Icon%d" % i, "Texture/UI/level_mark", (x, 0), (50, 50)))
        kids.append(ui.picture("failIcon%d" % i, "Texture/UI/level_fail", (x, 0), (54, 54), active=False))
    return ui.node("levelGroup", (0, -120), (width, 60), children=kids)


def settlement_ui():
    size = (640, 880)
    inside = [
        rc.x_button(size),
        ui.picture("imgSucc", "Texture/UI/settle_win", (0, 400), (520, 130)),
        ui.picture("imgFail", "Texture/UI/settle_fail", (0, 400), (520, 130), active=False),
        ui.node("levelRow", (0, 270), (400, 60), children=[
            ui.label("levelCaption", "LEVEL", (-66, 0), (200, 56), 40, ui.WHITE, align="MiddleRight"),
            ui.label("txtLevelNum", "1", (116, 0), (140, 60), 52, ui.GOLD, align="MiddleLeft")]),
        ui.node("goldRow", (0, 170), (420, 90), comps=[ui.image("Texture/UI/stat_bg", corner=40)], children=[
            ui.picture("goldIcon", "Texture/UI/icon_gold", (-110, 0), (76, 76)),
            ui.label("txtGoldNum", "+0", (54, 0), (220, 70), 50, ui.GOLD, align="MiddleLeft")]),
        ui.node("boxRow", (0, 30), (560, 120), children=[
            ui.picture("imgBox", "Texture/UI/iconBoxClose", (-210, 0), (120, 120)),
            ui.label("boxCaption", "BOX", (60, 38), (380, 34), 26, ui.WHITE),
            ui.bar("barBox", (60, -8), (380, 36), font=22)]),
        ui.label("groupCaption", "STAGE PROGRESS", (0, -68), (500, 34), 26, ui.WHITE),
        level_group(500),
        rc.main_button("btnGetDouble", (0, -250), "", size=(360, 110), children=[
            ui.picture("videoIcon", "Texture/UI/icon_video", (-110, 4), (62, 52)),
            ui.label("doubleCaption", "GET x2", (34, 4), (200, 56), 40, ui.WHITE)]),
        ui.button("btnGetNor", "Texture/UI/btn_blue", (0, -368), (240, 76), caption="CLAIM", font=30),
    ]
    return ui.screen("SettlementUI", "SettlementUI", [rc.dim(), ui.panel("panel", size, "", inside)])


def layouts():
    return {"UI/SettlementUI": settlement_ui()}
