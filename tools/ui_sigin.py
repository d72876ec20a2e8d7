"""The seven-day sign-in screen and its day tiles."""
import gen_ui as ui
import daily_common as dc


def day_tile(d, pos, size):
    big = size[0] > 200
    sprite = "Texture/UI/day_tile_big" if big else "Texture/UI/day_tile"
    # The tile lines up the rewards it shows in one row (SiginItem); these are their sizes.
    kids = [
        ui.picture("currentShow", "Texture/UI/current_frame", (0, 0), (size[0] + 16, size[1] + 16), active=False),
        dc.plain("txtDayNum", "Day %d" % d, (0, size[1] / 2 - 22), (size[0] - 10, 34), 26),
        dc.amount("imgGold", "Texture/UI/icon_gold", "txtGoldValue", (0, 0), 56, 24),
        dc.amount("imgDiamond", "Texture/UI/icon_diamond", "txtDiamondValue", (0, 0), 50, 24),
        dc.amount("imgCardS", "Texture/UI/icon_card", "txtCardS", (0, 0), 50, 24),
        dc.amount("imgCardH", "Texture/UI/icon_hero_card", "txtCardH", (0, 0), 50, 24),
        ui.picture("lockShow", "Texture/UI/dim_tile", (0, 0), size, active=False),
        ui.picture("gettedShow", "Texture/UI/check", (size[0] / 2 - 26, -size[1] / 2 + 26), (52, 52), active=False),
    ]
    return ui.node("day%d" % d, pos, size, comps=[ui.image(sprite, corner=18), {"type": "SiginItem"}], children=kids)


def sigin_ui():
    size = (660, 900)
    small, big = (140, 220), (296, 220)
    xs = (-228, -76, 76, 228)
    days = [day_tile(d + 1, (xs[d], 178), small) for d in range(4)]
    days += [day_tile(5, (xs[0], -62), small), day_tile(6, (xs[1], -62), small), day_tile(7, (152, -62), big)]
    inside = [ui.close_button(size),
              ui.label("subtitle", "Sign in every day for bigger rewards!", (0, 330), (600, 40), 26, ui.WHITE)] + days + [
        ui.button("btnGetNor", "Texture/UI/btn_green", (-150, -300), (260, 104), caption="CLAIM", font=34),
        ui.button("btnGetDouble", "Texture/UI/btn_yellow", (150, -300), (260, 104), children=[
            ui.picture("video", "Texture/UI/icon_video", (-78, 4), (54, 44)),
            ui.label("caption", "CLAIM x2", (24, 4), (170, 50), 32)]),
    ]
    return ui.screen("SiginUI", "SiginUI", [ui.dim(), ui.panel("panel", size, "7-DAY SIGN-IN", inside)])


def layouts():
    return {"UI/SiginUI": sigin_ui()}
