"""The reward panel (a plain list of reward lines) and its tile."""
import gen_ui as ui
import rewards_common as rc


def reward_nor_ui():
    size = (640, 780)
    inside = [
        rc.x_button(size),
        ui.picture("imgRotate", "Texture/UI/glow", (0, 60), (560, 560)),
        rc.scroll("scroll", (0, 40), (600, 480)),
        rc.main_button("btnGet", (0, -300), "COLLECT"),
    ]
    return ui.screen("RewardNorUI", "RewardNorUI", [rc.dim(), ui.panel("panel", size, "REWARDS", inside)])


def layouts():
    return {
        "UI/RewardNorUI": reward_nor_ui(),
        "UI/nor_reward_Item": rc.reward_tile("nor_reward_Item", "NorRewardItem", with_stars=True),
    }
