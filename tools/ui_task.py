"""The daily task screen, its row and the progress notice."""
import gen_ui as ui
import daily_common as dc

BAR_X, BAR_W = 30, 420
THRESHOLDS = (0.3, 0.6, 1.0)


def gift(k, share):
    x = BAR_X - BAR_W / 2 + BAR_W * share
    i = str(k)
    return ui.node("btnGift" + i, (x - (24 if share >= 1 else 0), 226), (100, 100), comps=[
        ui.image("", "#00000000", raycast=True), {"type": "Button"}, {"type": "BtnClick"}], children=[
        ui.picture("lightGift" + i, "Texture/UI/glow", (0, 0), (150, 150), active=False),
        ui.picture("norGift" + i, "Texture/UI/gift_locked", (0, 0), (84, 84)),
        ui.picture("highGift" + i, "Texture/UI/gift_ready", (0, 0), (92, 92), active=False),
        ui.picture("lowGift" + i, "Texture/UI/gift_open", (0, 0), (84, 84), active=False),
        ui.label("share", "%d%%" % round(share * 100), (0, -58), (100, 30), 22, ui.WHITE),
    ])


def task_ui():
    size = (660, 900)
    inside = [
        ui.close_button(size),
        ui.node("medalRow", (0, 312), (600, 70), comps=[ui.image("Texture/UI/stat_bg", corner=30)], children=[
            ui.picture("medalIcon", "Texture/UI/medal", (-262, 4), (70, 70)),
            ui.label("txtExp", "0", (-200, 0), (80, 50), 36, ui.GOLD),
            ui.bar("taskBar", (BAR_X, 0), (BAR_W, 34), "Texture/UI/bar_fill", 22),
        ]),
    ] + [gift(k + 1, t) for k, t in enumerate(THRESHOLDS)] + [
        ui.node("timeRow", (0, 132), (420, 44), comps=[ui.image("Texture/UI/money_bg", corner=22)], children=[
            ui.picture("clock", "Texture/UI/clock", (-180, 0), (34, 34)),
            ui.label("txtTime", "00:00:00later refresh", (18, 0), (360, 40), 26, ui.WHITE),
        ]),
        rows_scroll(),
    ]
    return ui.screen("TaskUI", "TaskUI", [ui.dim(), ui.panel("panel", size, "DAILY TASKS", inside, pos=(0, -20))])


def rows_scroll():
    size = (620, 520)
    content = {"name": "Content", "layer": ui.UI_LAYER, "components": [
        {"type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "sizeDelta": [size[0], 10], "anchoredPosition": [0, 0]}]}
    # A clear image that takes presses, so a drag anywhere on the list scrolls it.
    viewport = {"name": "Viewport", "layer": ui.UI_LAYER, "components": [
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
        ui.image("", "#00000000", raycast=True)],
        "children": [content]}
    n = ui.node("scroll", (0, -158), size, comps=[{"type": "ScrollView", "viewport": "Viewport",
                                                    "content": "Viewport/Content", "horizontal": False}])
    n["children"] = [viewport]
    return n


def task_item():
    size = (600, 128)
    return ui.node("taskItem", (0, 0), size, comps=[ui.image("Texture/UI/task_row", corner=20), {"type": "TaskItemUI"}],
                   children=[
        ui.picture("medal", "Texture/UI/medal", (-246, 10), (78, 78)),
        ui.label("txtNum", "0", (-246, -42), (90, 34), 26, ui.GOLD),
        dc.plain("txtInfo", "", (-40, 28), (330, 60), 24, align="MiddleLeft"),
        ui.picture("goldIcon", "Texture/UI/icon_gold", (-182, -30), (38, 38)),
        dc.plain("txtGold", "0", (-112, -30), (100, 34), 26, align="MiddleLeft"),
        ui.picture("diamondIcon", "Texture/UI/icon_diamond", (-2, -30), (36, 36)),
        dc.plain("txtdiam", "0", (58, -30), (80, 34), 26, align="MiddleLeft"),
        ui.button("btnGo", "Texture/UI/btn_yellow", (206, 0), (150, 76), caption="GO", font=30),
        ui.button("btnGet", "Texture/UI/btn_green", (206, 0), (150, 76), caption="CLAIM", font=30),
        ui.button("btnGetted", "Texture/UI/btn_gray", (206, 0), (150, 76), caption="DONE", font=30),
    ])


def task_update_item():
    # Rests just above the top edge and slides down by its own height.
    n = ui.node("taskUpdateItem", (0, 0), (600, 118), anchor=(0.5, 1), pivot=(0.5, 0),
                comps=[ui.image("Texture/UI/tips_bg", corner=26), {"type": "TaskUpdateItem"}], children=[
        ui.picture("medal", "Texture/UI/medal", (-250, 0), (70, 70)),
        ui.label("txtTaskInfo", "", (30, 22), (500, 40), 26, ui.WHITE),
        ui.bar("bar", (30, -24), (480, 30), "Texture/UI/bar_fill", 20),
    ])
    return n


def layouts():
    return {
        "UI/TaskUI": task_ui(),
        "UI/taskItem": task_item(),
        "UI/taskUpdateItem": task_update_item(),
    }
