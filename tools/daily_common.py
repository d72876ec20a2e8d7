"""Pieces shared by the daily screens (tasks, sign-in, gacha wheel, shop): their sprites and a few
widgets. Imported by the ui_task, ui_sigin, ui_gacha and ui_shop modules; it adds no templates
of its own."""
import gen_ui as ui
import gen_ui_sprites as sp

L = sp.L
DARK_TEXT = "#5A3A12"
CREAM = "#FFF6DA"


def chest(band, lid="#E09A4C"):
    return {"use": "chest", "vars": {"band": band}}


CHECK = [[0.1, 0.52], [0.24, 0.38], [0.42, 0.56], [0.78, 0.18], [0.92, 0.32], [0.42, 0.82]]

SPRITES = {
    "Texture/UI/task_row": {"layers": sp.frame("#FFF8E6", "#F3DFAE", "#C9974A")},
    "Texture/UI/day_tile": {"layers": sp.frame("#FFF8E6", "#F3DFAE", "#C9974A")},
    "Texture/UI/day_tile_big": {"layers": sp.frame("#FFE9A8", "#F5C451", "#B8863A")},
    "Texture/UI/slot_tile": {"layers": sp.frame("#E6F1FF", "#A9C8F5", "#3D74D9")},
    "Texture/UI/shop_tile": {"layers": sp.frame("#FFF8E6", "#F3DFAE", "#C9974A")},
    "Texture/UI/shop_row": {"layers": sp.soft_panel("#1B2F63A0", 0.08, "#FFFFFF30")},
    "Texture/UI/medal": {"layers": [
        L("polygon", [0.22, 0, 0.56, 0.5], points=[[0, 0], [0.4, 0], [0.5, 0.6], [0.6, 0], [1, 0], [0.75, 1], [0.25, 1]],
          fill="#E0352A"),
        L("circle", [0.1, 0.3, 0.8, 0.68], fill="#FFE27A", fill2="#E9A21C", stroke="#FFFFFF", strokeWidth=0.07),
        L("star", [0.28, 0.44, 0.44, 0.4], fill="#FFFFFF", fill2="#FFF3C4")]},
    "Texture/UI/gift_locked": {"layers": [
        L("roundrect", [0.06, 0.4, 0.88, 0.54], radius=0.12, fill="#9AA3B5", fill2="#6B7486", stroke="#3A4150",
          strokeWidth=0.05),
        L("roundrect", [0.02, 0.14, 0.96, 0.3], radius=0.2, fill="#B6BECC", fill2="#7E8798", stroke="#3A4150",
          strokeWidth=0.05),
        L("rect", [0.44, 0.36, 0.12, 0.58], fill="#D7DCE5")]},
    "Texture/UI/gift_ready": chest("#FFD23F"),
    "Texture/UI/gift_open": {"layers": [
        L("roundrect", [0.06, 0.46, 0.88, 0.48], radius=0.12, fill="#C9813A", fill2="#8E5220", stroke="#5B3212",
          strokeWidth=0.05),
        L("roundrect", [0.1, 0.3, 0.8, 0.2], radius=0.2, fill="#5B3212"),
        L("roundrect", [0.06, 0.04, 0.88, 0.2], radius=0.2, fill="#E09A4C", stroke="#5B3212", strokeWidth=0.05),
        L("circle", [0.5, 0.5, 0.48, 0.48], fill="#4CD964", fill2="#2FA84F", stroke="#FFFFFF", strokeWidth=0.08),
        L("polygon", [0.6, 0.62, 0.28, 0.24], points=CHECK, fill="#FFFFFF")]},
    "Texture/UI/check": {"layers": [
        L("circle", [0, 0, 1, 1], fill="#4CD964", fill2="#2FA84F", stroke="#FFFFFF", strokeWidth=0.1),
        L("polygon", [0.2, 0.24, 0.6, 0.52], points=CHECK, fill="#FFFFFF")]},
    "Texture/UI/lock": {"layers": [
        L("roundrect", [0.18, 0.44, 0.64, 0.5], radius=0.14, fill="#8A94A8", fill2="#5E6880", stroke="#FFFFFF",
          strokeWidth=0.05),
        L("circle", [0.28, 0.08, 0.44, 0.56], fill="#00000000", stroke="#8A94A8", strokeWidth=0.1),
        L("circle", [0.44, 0.6, 0.12, 0.14], fill="#2E3442")]},
    "Texture/UI/dim_tile": {"layers": [L("roundrect", [0, 0, 1, 0.97], radius=0.1, fill="#10182880")]},
    "Texture/UI/current_frame": {"layers": [
        L("roundrect", [0, 0, 1, 1], radius=0.12, fill="#FFF3A860", stroke="#FFD23F", strokeWidth=0.05, softness=0.02)]},
    "Texture/UI/clock": {"layers": [
        L("circle", [0, 0, 1, 1], fill="#FFFFFF", stroke="#3D74D9", strokeWidth=0.1),
        L("rect", [0.46, 0.18, 0.08, 0.34], fill="#3D74D9"),
        L("rect", [0.46, 0.46, 0.3, 0.08], fill="#3D74D9")]},
    "Texture/UI/icon_card": {"layers": [
        L("roundrect", [0.18, 0.04, 0.64, 0.9], radius=0.12, fill="#9CCBFF", fill2="#3D74D9", stroke="#FFFFFF",
          strokeWidth=0.06),
        L("shield", [0.34, 0.24, 0.32, 0.44], fill="#FFFFFF")]},
    "Texture/UI/icon_hero_card": {"layers": [
        L("roundrect", [0.18, 0.04, 0.64, 0.9], radius=0.12, fill="#FFE58A", fill2="#F0A21C", stroke="#FFFFFF",
          strokeWidth=0.06),
        L("star", [0.28, 0.24, 0.44, 0.44], fill="#FFFFFF")]},
    "Texture/UI/icon_free_card": {"layers": [
        L("roundrect", [0.18, 0.04, 0.64, 0.9], radius=0.12, fill="#B6F56A", fill2="#4CB82C", stroke="#FFFFFF",
          strokeWidth=0.06),
        L("text", [0.2, 0.2, 0.6, 0.5], text="FREE", textSize=0.7, color="#FFFFFF", outline="#1E6E1B")]},
    "Texture/UI/hero_badge": {"layers": [
        L("circle", [0, 0, 1, 1], fill="#FF8A7A", fill2="#E02A1F", stroke="#FFFFFF", strokeWidth=0.1)]},
    "Texture/UI/spin_marker": {"layers": [
        L("roundrect", [0, 0, 1, 1], radius=0.14, fill="#FFF3A830", stroke="#FFD23F", strokeWidth=0.07, softness=0.02),
        L("roundrect", [0.04, 0.04, 0.92, 0.92], radius=0.12, fill="#00000000", stroke="#FFFFFF", strokeWidth=0.02)]},
    "Texture/UI/wheel_bg": {"layers": [
        L("roundrect", [0, 0, 1, 1], radius=0.08, fill="#1B2F63C0", stroke="#FFD23F80", strokeWidth=0.01)]},
    "Texture/UI/bonus_tag": {"layers": [
        L("roundrect", [0, 0, 1, 1], radius=0.45, fill="#FF6B5E", fill2="#E02A1F", stroke="#FFFFFF", strokeWidth=0.08)]},
    "Texture/shop/daily_gold": {"use": "coin"},
    "Texture/shop/daily_diamond": {"use": "gem", "vars": {"light": "#B8F0FF", "main": "#35B5F0", "dark": "#0E5E8C"}},
    "Texture/shop/gold_small": {"use": "coin"},
    "Texture/shop/gold_medium": {"layers": [
        L("circle", [0.02, 0.3, 0.6, 0.6], fill="#FFE27A", fill2="#E9A21C", stroke="#8A5A00", strokeWidth=0.04),
        L("circle", [0.38, 0.1, 0.6, 0.6], fill="#FFE27A", fill2="#E9A21C", stroke="#8A5A00", strokeWidth=0.04),
        L("star", [0.52, 0.24, 0.32, 0.32], fill="#FFF3C4")]},
    "Texture/shop/gold_large": {"layers": [
        L("roundrect", [0.04, 0.46, 0.92, 0.48], radius=0.12, fill="#C9813A", fill2="#8E5220", stroke="#5B3212",
          strokeWidth=0.04),
        L("circle", [0.12, 0.2, 0.4, 0.4], fill="#FFE27A", fill2="#E9A21C", stroke="#8A5A00", strokeWidth=0.04),
        L("circle", [0.46, 0.08, 0.44, 0.44], fill="#FFE27A", fill2="#E9A21C", stroke="#8A5A00", strokeWidth=0.04),
        L("circle", [0.3, 0.3, 0.4, 0.4], fill="#FFE27A", fill2="#E9A21C", stroke="#8A5A00", strokeWidth=0.04)]},
    "Texture/UI/box_senior": chest("#9BD0FF"),
    "Texture/UI/box_epic": chest("#D8A6FF"),
    "Texture/UI/box_legend": chest("#FFD23F"),
}
sp.SPRITES.update(SPRITES)


def plain(name, t, pos, size, font=26, color=DARK_TEXT, align="MiddleCenter", active=True):
    """A label without the outline, for text on the light tiles."""
    return ui.node(name, pos, size, comps=[ui.text(t, font, color, align, bold=True, outline=False)], active=active)


def hscroll(name, pos, size):
    """A horizontal scroll view whose Viewport/Content holds a row of tiles."""
    content = {"name": "Content", "layer": ui.UI_LAYER, "components": [
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
         "sizeDelta": [size[0], 0], "anchoredPosition": [0, 0]}]}
    # A clear image that takes presses, so a drag anywhere on the list scrolls it.
    viewport = {"name": "Viewport", "layer": ui.UI_LAYER, "components": [
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
        ui.image("", "#00000000", raycast=True)],
        "children": [content]}
    n = ui.node(name, pos, size, comps=[{"type": "ScrollView", "viewport": "Viewport", "content": "Viewport/Content",
                                          "horizontal": True, "vertical": False}])
    n["children"] = [viewport]
    return n


def amount(icon_name, sprite, text_name, pos, icon_size=52, font=26, color=DARK_TEXT, outline=False):
    """A reward icon with its amount under it; the text hides with the icon."""
    label = ui.node(text_name, (0, -icon_size / 2 - 14), (130, 30),
                    comps=[ui.text("+0", font, color, "MiddleCenter", bold=True, outline=outline)])
    return ui.picture(icon_name, sprite, pos, (icon_size, icon_size), children=[label])
