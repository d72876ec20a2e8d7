"""What the reward screens add to the main scene: the settlement, box and reward-panel screens
under the UI root (before the tip layer, so tips and flying coins show over them), the video
panel over everything, and the advert manager's node. Used by gen_scene.py."""


def under_ui_root(top_layer):
    """The UI root's children from the tip layer on: the reward screens, the tip layer, the
    video panel."""
    return [{"template": "UI/SettlementUI"}, {"template": "UI/GetBoxUI"}, {"template": "UI/RewardNorUI"},
            top_layer, {"template": "UI/VideoAdUI"}]


def managers():
    """Scene objects that live beside the Game: the advert manager starts with the scene."""
    return [{"name": "AdsMgr", "components": [{"type": "AdsMgr"}]}]
