"""Pieces shared by the reward screens (settlement, boxes, reward panel, video panel): their
sprites and a scroll list of tiles. Imported by the ui_settlement, ui_box, ui_reward and
ui_video modules; it adds no templates of its own."""
import gen_ui as ui
import gen_ui_sprites as sp

L = sp.L


def ribbon(text, light, main, dark):
    return {"use": "ribbon", "vars": {"text": text, "light": light, "main": main, "dark": dark}}


SPRITES = {
    "Texture/UI/settle_win": ribbon("VICTORY", "#FFE37A", "#F5A623", "#8A5300"),
    "Texture/UI/settle_fail": ribbon("DEFEAT", "#C9CED8", "#6B7486", "#2E3442"),
    "Texture/UI/level_mark": {"layers": [
        L("circle", [0, 0, 1, 1], fill="#FFE27A", fill2="#F0A81D", stroke="#FFFFFF", strokeWidth=0.12),
        L("star", [0.2, 0.18, 0.6, 0.6], fill="#FFFFFF")]},
    "Texture/UI/level_fail": {"layers": [
        L("circle", [0, 0, 1, 1], fill="#FF8A7A", fill2="#D92B20", stroke="#FFFFFF", strokeWidth=0.12),
        L("polygon", [0.2, 0.2, 0.6, 0.6], points=sp.CROSS, fill="#FFFFFF")]},
    "Texture/UI/icon_video": {"layers": [
        L("roundrect", [0, 0.1, 1, 0.8], radius=0.25, fill="#FFFFFF"),
        L("polygon", [0.36, 0.26, 0.36, 0.48], points=[[0, 0], [1, 0.5], [0, 1]], fill="#2FA84F")]},
    "Texture/UI/badge_new": {"layers": [
        L("roundrect", [0, 0, 1, 1], radius=0.45, fill="#FF6B5E", fill2="#E02A1F", stroke="#FFFFFF", strokeWidth=0.08),
        L("text", [0.05, 0.05, 0.9, 0.9], text="NEW", textSize=0.6, color="#FFFFFF", outline="#7A1412")]},
    "Texture/UI/reward_tile": {"layers": sp.frame("#FFF6DA", "#F2D89A", "#B8863A")},
    "Texture/UI/ad_stage": {"layers": [
        L("rect", [0, 0, 1, 1], fill="#1E3C72", fill2="#2A5298"),
        L("circle", [0.1, 0.15, 0.8, 0.5], fill="#FFFFFF20", softness=0.3)]},
    "Texture/UI/ad_promo": {"layers": [
        L("roundrect", [0, 0, 1, 1], radius=0.08, fill="#FFB347", fill2="#FF7B39", stroke="#FFFFFF", strokeWidth=0.02),
        L("star", [0.3, 0.08, 0.4, 0.4], points=5, inner=0.45, fill="#FFF3A8", stroke="#B86E00", strokeWidth=0.02),
        L("text", [0.06, 0.5, 0.88, 0.2], text="MERGE & WIN", textSize=0.8, color="#FFFFFF", outline="#8A3F00"),
        L("text", [0.1, 0.72, 0.8, 0.14], text="Play free now!", textSize=0.7, color="#FFF3A8", outline="#8A3F00")]},
    "Texture/UI/progress_fill": {"use": "barFill", "vars": {"light": "#9BEA7C", "main": "#3FB93A"}},
}
sp.SPRITES.update(SPRITES)


def dim():
    """The dimmed background of the reward screens: darker than the common one, so the panel
    stands out over the busy board and main screen."""
    return ui.node("dim", stretch=True, comps=[ui.image("", "#070B18D8", raycast=True)])


def scroll(name, pos, size):
    """A vertical scroll view whose Viewport/Content holds the tiles."""
    content = {"name": "Content", "layer": ui.UI_LAYER, "components": [
        {"type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "sizeDelta": [size[0], size[1]], "anchoredPosition": [0, 0]}]}
    viewport = {"name": "Viewport", "layer": ui.UI_LAYER, "components": [
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}],
        "children": [content]}
    n = ui.node(name, pos, size, comps=[{"type": "ScrollView", "viewport": "Viewport", "content": "Viewport/Content",
                                          "horizontal": False}])
    n["children"] = [viewport]
    return n


def x_button(size, name="btnClose"):
    return ui.button(name, "Texture/UI/btn_close", (size[0] / 2 - 30, size[1] / 2 - 30), (80, 80))


def main_button(name, pos, caption, size=(320, 104), sprite="Texture/UI/btn_green", children=()):
    return ui.button(name, sprite, pos, size, caption=caption, font=36, children=children)


def reward_tile(name, component, with_stars=False, with_new=False):
    """A reward tile: its name picture, an icon or the card's 3-D picture, and the amount."""
    size = (180, 230)
    kids = [
        ui.picture("imgGold", "Texture/UI/icon_gold", (0, 26), (104, 104), active=False),
        ui.picture("imgDiamon", "Texture/UI/icon_diamond", (0, 26), (96, 96), active=False),
        ui.node("imgShowModel", (0, 26), (156, 156), comps=[{"type": "RawImage", "raycastTarget": False}],
                active=False),
        ui.picture("imgName", "Texture/UI/touming", (0, -56), (164, 28)),
        ui.label("txtAddValue", "+0", (0, -88), (170, 30), 28, ui.GOLD),
    ]
    if with_stars:
        kids += ui.stars((0, 92), spacing=28, size=26)
    if with_new:
        kids.append(ui.picture("imgNew", "Texture/UI/badge_new", (-58, 96), (76, 36), active=False))
    return ui.node(name, (0, 0), size, comps=[ui.image("Texture/UI/reward_tile", corner=18), {"type": component}],
                   children=kids)
