"""The video panel of the desktop ad network: a full-screen advert with its countdown, progress
bar and close button, drawn over every other screen."""
import gen_ui as ui
import rewards_common as rc


def video_ad_ui():
    kids = [
        ui.node("stage", stretch=True, comps=[ui.image("Texture/UI/ad_stage", raycast=True)]),
        ui.label("adCaption", "AD", (-300, -56), (90, 44), 28, ui.WHITE, anchor=(0.5, 1)),
        ui.picture("glow", "Texture/UI/glow", (0, 120), (600, 600)),
        ui.picture("adShow", "Texture/UI/ad_promo", (0, 120), (460, 520)),
        ui.label("txtReward", "Watch to the end to get your reward", (0, -260), (660, 44), 28, ui.WHITE),
        ui.node("progress", (0, -330), (560, 34), comps=[ui.image("Texture/UI/bar_bg")], children=[
            ui.picture("imgProgress", "Texture/UI/progress_fill", (0, 0), (552, 26), fill="Horizontal")]),
        ui.label("txtCountdown", "Reward in 5s", (0, -390), (560, 56), 40, ui.GOLD),
        ui.button("btnClose", "Texture/UI/btn_close", (-56, -56), (84, 84), anchor=(1, 1)),
    ]
    return ui.screen("VideoAdUI", "VideoAdUI", kids)


def layouts():
    return {"UI/VideoAdUI": video_ad_ui()}
