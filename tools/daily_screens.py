"""What the daily screens add to the main scene: the task, sign-in, gacha and shop screens and the
task progress notice, under the UI root after the card screens and before the reward screens (so
the reward panel and the box screens open over them). Used by gen_scene.py."""


def under_ui_root():
    return [{"template": "UI/TaskUI"}, {"template": "UI/SiginUI"}, {"template": "UI/GachaUI"},
            {"template": "UI/ShopUI"}, {"template": "UI/taskUpdateItem"}]
