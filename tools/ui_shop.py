"""The shop: daily items, chests and gold packs in one scroll view, and their rows and tiles."""
import gen_ui as ui
import daily_common as dc


def shop_ui():
    size = (680, 900)
    content = {"name": "Content", "layer": ui.UI_LAYER, "components": [
        {"type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "sizeDelta": [640, 10], "anchoredPosition": [0, 0]}],
        "children": [dc.plain("dailyTitle", "DAILY FREE GIFTS", (0, 0), (600, 44), 30, ui.GOLD)]}
    content["children"][0]["components"][1]["outline"] = True
    # A clear image that takes presses, so a drag anywhere on the list scrolls it.
    viewport = {"name": "Viewport", "layer": ui.UI_LAYER, "components": [
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
        ui.image("", "#00000000", raycast=True)],
        "children": [content]}
    scroll = ui.node("scroll", (0, -82), (640, 680), comps=[{"type": "ScrollView", "viewport": "Viewport",
                                                              "content": "Viewport/Content", "horizontal": False}])
    scroll["children"] = [viewport]
    money = ui.node("money", (0, 316), (600, 64), children=[
        ui.node("goldBg", (-130, 0), (230, 60), comps=[ui.image("Texture/UI/money_bg", corner=30)], children=[
            ui.picture("goldIcon", "Texture/UI/icon_gold", (-96, 0), (56, 56)),
            ui.label("txtGold", "0", (10, 0), (150, 48), 32, ui.WHITE)]),
        ui.node("diamondBg", (130, 0), (230, 60), comps=[ui.image("Texture/UI/money_bg", corner=30)], children=[
            ui.picture("diamondIcon", "Texture/UI/icon_diamond", (-96, 0), (52, 52)),
            ui.label("txtDiamond", "0", (10, 0), (150, 48), 32, ui.WHITE)]),
    ])
    inside = [ui.close_button(size), money, scroll]
    return ui.screen("ShopUI", "ShopUI", [ui.dim(), ui.panel("panel", size, "SHOP", inside)])


def shop_item_day():
    size = (300, 330)
    return ui.node("shopItemDay", (0, 0), size, comps=[ui.image("Texture/UI/shop_tile", corner=22),
                                                       {"type": "ShopItemDay"}], children=[
        ui.picture("imgIcon", "", (0, 82), (120, 120)),
        ui.picture("goldIcon", "Texture/UI/icon_gold", (-96, -6), (40, 40)),
        dc.plain("txtGold", "0", (-96, -40), (100, 30), 24),
        ui.picture("diamondIcon", "Texture/UI/icon_diamond", (0, -6), (38, 38)),
        dc.plain("txtDiamond", "0", (0, -40), (100, 30), 24),
        ui.picture("freeCardIcon", "Texture/UI/icon_free_card", (96, -6), (40, 40)),
        dc.plain("txtFreeCard", "0", (96, -40), (100, 30), 24),
        dc.plain("txtTimes", "left 0 times", (0, -78), (260, 30), 24, "#2FA84F"),
        ui.button("btnGet", "Texture/UI/btn_green", (0, -128), (220, 70), children=[
            ui.picture("video", "Texture/UI/icon_video", (-62, 2), (44, 36)),
            ui.label("caption", "FREE", (22, 2), (120, 44), 30)]),
    ])


def row(name, comp, title):
    size = (640, 380)
    return ui.node(name, (0, 0), size, comps=[ui.image("Texture/UI/shop_row", corner=24), {"type": comp}], children=[
        ui.label("title", title, (0, 160), (600, 44), 30, ui.GOLD),
        dc.hscroll("scroll", (0, -20), (624, 300)),
    ])


def cost_button(name="btnGet"):
    return ui.button(name, "Texture/UI/btn_blue", (0, -104), (168, 64), children=[
        ui.picture("diamond", "Texture/UI/icon_diamond", (-44, 2), (36, 36)),
        ui.label("txtCostDiamond", "0", (16, 2), (90, 40), 30)])


def item_box_item():
    size = (190, 290)
    return ui.node("ItemBoxItem", (0, 0), size, comps=[ui.image("Texture/UI/shop_tile", corner=20),
                                                       {"type": "ItemBoxItem"}], children=[
        ui.picture("imgBox", "Texture/UI/box_senior", (0, 60), (130, 110)),
        ui.picture("imgQuality", "Texture/UI/gaoji", (0, 124), (130, 40)),
        dc.plain("txtInfo", "", (0, -28), (176, 76), 18),
        cost_button(),
    ])


def item_gold_item():
    size = (190, 290)
    return ui.node("ItemGoldItem", (0, 0), size, comps=[ui.image("Texture/UI/shop_tile", corner=20),
                                                        {"type": "ItemGoldItem"}], children=[
        ui.picture("ImgGold", "Texture/shop/gold_small", (0, 62), (120, 120)),
        ui.label("txtGold", "0", (0, -22), (180, 40), 32, ui.GOLD),
        ui.picture("ImgOtherGold", "Texture/UI/bonus_tag", (0, -56), (150, 34), children=[
            ui.label("bonusCaption", "BONUS +", (-30, 0), (90, 32), 18, ui.WHITE),
            ui.label("txtOtherGold", "0", (36, 0), (80, 32), 22, ui.WHITE, align="MiddleLeft")]),
        cost_button(),
    ])


def layouts():
    return {
        "UI/ShopUI": shop_ui(),
        "UI/shopItemDay": shop_item_day(),
        "UI/shopItemBox": row("shopItemBox", "ShopItemBox", "CHESTS"),
        "UI/shopItemGold": row("shopItemGold", "ShopItemGold", "GOLD PACKS"),
        "UI/ItemBoxItem": item_box_item(),
        "UI/ItemGoldItem": item_gold_item(),
    }
