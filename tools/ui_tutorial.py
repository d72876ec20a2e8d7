"""The tutorial overlay: python3 tools/gen_ui.py picks this module up.

The darkening covers the screen and takes every press; the widget a step names is lifted above
it (sorting order 1) and the hand is drawn above that (order 2). The hints never take a press.
"""
import gen_ui as ui
import gen_ui_sprites as sprites

L = sprites.L

SKIN = "#FFE3C8"
INK = "#5A3210"

sprites.SPRITES.update({
    # A pointing hand whose fingertip is the sprite's top-right corner.
    "Texture/UI/hand": {"layers": [
        L("circle", [0.64, 0.0, 0.36, 0.36], fill="#FFFFFF00", stroke="#FFFFFFB0", strokeWidth=0.05),
        L("polygon", [0, 0, 1, 1], points=[[0.437, 0.677], [0.323, 0.563], [0.803, 0.083], [0.917, 0.197]],
          fill=SKIN, stroke=INK, strokeWidth=0.03),
        L("circle", [0.78, 0.06, 0.16, 0.16], fill=SKIN, stroke=INK, strokeWidth=0.03),
        L("circle", [0.06, 0.5, 0.46, 0.46], fill=SKIN, fill2="#F5C9A0", stroke=INK, strokeWidth=0.03),
        L("circle", [0.04, 0.42, 0.2, 0.2], fill=SKIN, stroke=INK, strokeWidth=0.03),
        L("polygon", [0, 0, 1, 1], points=[[0.33, 0.6], [0.78, 0.16], [0.82, 0.2], [0.37, 0.64]], fill="#FFFFFF60")]},
    "Texture/UI/bubble": {"layers": [
        L("roundrect", [0, 0.03, 1, 0.97], radius=0.3, fill="#00000040", softness=0.04),
        L("roundrect", [0, 0, 1, 0.94], radius=0.3, fill="#FFFFFF", fill2="#FFF1CF", stroke="#F0A21C",
          strokeWidth=0.03)]},
    "Texture/UI/merge_hint": {"layers": [
        L("roundrect", [0.0, 0.2, 0.3, 0.6], radius=0.18, fill="#9CCBFF", fill2="#3D74D9", stroke="#FFFFFF",
          strokeWidth=0.03),
        L("roundrect", [0.7, 0.2, 0.3, 0.6], radius=0.18, fill="#9CCBFF", fill2="#3D74D9", stroke="#FFFFFF",
          strokeWidth=0.03),
        L("arrow", [0.34, 0.3, 0.32, 0.4], fill="#FFD23F"),
        L("text", [0.02, 0.3, 0.26, 0.4], text="1", textSize=0.8, color="#FFFFFF", outline="#1B3C80"),
        L("text", [0.72, 0.3, 0.26, 0.4], text="1", textSize=0.8, color="#FFFFFF", outline="#1B3C80")]},
})


def hint(name, pos, size, title, line, picture=None, active=False):
    kids = [ui.label("hintTitle", title, (0, size[1] / 2 - 38), (size[0] - 40, 44), 32, "#E0641C"),
            ui.label("hintText", line, (0, size[1] / 2 - 86), (size[0] - 40, 40), 24, ui.DARK)]
    if picture:
        kids.append(ui.picture("hintPicture", picture, (0, -size[1] / 2 + 74), (260, 110)))
    for k in kids:
        for c in k["components"]:
            if c["type"] == "Text":
                c["outline"] = False  # dark words on the light bubble
    return ui.node(name, pos, size, comps=[ui.image("Texture/UI/bubble", corner=30)], children=kids, active=active)


def tutorial_ui():
    dark = ui.node("imgBgk", stretch=True, comps=[ui.image("", "#05091AB8", raycast=True)], active=False)
    comp = hint("compShow", (0, 150), (500, 250), "MERGE!", "Drag a soldier onto an equal one.",
                "Texture/UI/merge_hint")
    buy = hint("buyCardShow", (-40, 280), (520, 130), "RECRUIT!", "Tap the button to buy a soldier.")
    buy["components"][0].update(anchorMin=[0.5, 0], anchorMax=[0.5, 0])
    finger = ui.node("finger", (0, 0), (150, 150), comps=[
        ui.image("Texture/UI/hand"), {"type": "Canvas", "overrideSorting": True, "sortingOrder": 2}], active=False)
    return ui.screen("TutorialUI", "TutorialUI", [dark, comp, buy, finger])


def layouts():
    return {"UI/TutorialUI": tutorial_ui()}
