"""The offline-income offer: python3 tools/gen_ui.py picks this module up."""
import gen_ui as ui
import gen_ui_sprites as sprites

L = sprites.L

sprites.SPRITES.update({
    # A sleeping camp's treasure: a moon over a heap of coins.
    "Texture/UI/offline_art": {"layers": [
        L("circle", [0.04, 0.04, 0.92, 0.92], fill="#3B5BA8", fill2="#1B2C5C", stroke="#FFFFFF", strokeWidth=0.03),
        L("circle", [0.54, 0.12, 0.26, 0.26], fill="#FFF3B0"),
        L("circle", [0.6, 0.08, 0.24, 0.24], fill="#263D7A"),
        L("star", [0.2, 0.16, 0.1, 0.1], points=4, inner=0.4, fill="#FFFFFF"),
        L("star", [0.36, 0.3, 0.07, 0.07], points=4, inner=0.4, fill="#FFFFFFC0"),
        L("circle", [0.18, 0.56, 0.3, 0.3], fill="#FFE27A", fill2="#E09A1C", stroke="#8C5A00", strokeWidth=0.02),
        L("circle", [0.5, 0.56, 0.3, 0.3], fill="#FFE27A", fill2="#E09A1C", stroke="#8C5A00", strokeWidth=0.02),
        L("circle", [0.34, 0.44, 0.3, 0.3], fill="#FFE98F", fill2="#F0A81D", stroke="#8C5A00", strokeWidth=0.02),
        L("text", [0.34, 0.5, 0.3, 0.2], text="$", textSize=0.9, color="#B86E00")]},
    "Texture/UI/full_badge": {"layers": [
        L("roundrect", [0, 0, 1, 1], radius=0.5, fill="#FF7A5A", fill2="#D8321F", stroke="#FFFFFF", strokeWidth=0.08),
        L("text", [0.08, 0.1, 0.84, 0.8], text="MAX", textSize=0.7, color="#FFFFFF", outline="#7C1608")]},
    "Texture/UI/icon_video": {"layers": [
        L("roundrect", [0.06, 0.2, 0.88, 0.6], radius=0.2, fill="#FFFFFF"),
        L("polygon", [0.4, 0.32, 0.28, 0.36], points=[[0, 0], [1, 0.5], [0, 1]], fill="#E0642B")]},
})


def off_line_ui():
    size = (620, 820)
    inside = [
        ui.picture("imgRotate", "Texture/UI/glow", (0, 150), (460, 460)),
        ui.picture("art", "Texture/UI/offline_art", (0, 150), (260, 260)),
        ui.label("txtTime", "Offline：0minutes", (0, -22), (560, 44), 30, ui.WHITE),
        ui.node("goldRow", (0, -92), (380, 76), comps=[ui.image("Texture/UI/money_bg", corner=38)], children=[
            ui.picture("goldIcon", "Texture/UI/icon_gold", (-140, 0), (64, 64)),
            ui.label("txtGold", "0", (24, 0), (260, 64), 46, ui.GOLD)]),
        ui.picture("imgFull", "Texture/UI/full_badge", (186, -58), (96, 44), active=False),
        ui.label("capInfo", "Your camp earns while you are away (up to 3 hours).", (0, -164), (560, 36), 22,
                 ui.WHITE),
        ui.button("btnGet", "Texture/UI/btn_green", (-140, -292), (240, 100), caption="COLLECT", font=32),
        ui.button("btnDouble", "Texture/UI/btn_yellow", (140, -292), (240, 100), children=[
            ui.picture("videoIcon", "Texture/UI/icon_video", (-72, 0), (56, 56)),
            ui.label("doubleCaption", "x2", (26, 0), (120, 60), 44, ui.WHITE)]),
    ]
    return ui.screen("OffLineUI", "OffLineUI", [ui.dim(), ui.panel("panel", size, "WELCOME BACK!", inside)])


def layouts():
    return {"UI/OffLineUI": off_line_ui()}
