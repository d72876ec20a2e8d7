/*
 * Runs a timed video panel and reports its outcome to the scene's AdNetwork. Play sets the clock
 * and shows the panel, OnUpdate counts down, and Finish or OnDisable reports the end. The playing
 * flag ties them together: whichever ends the video first clears it, so the outcome is reported
 * once.
 */
#include "services/VideoAdUI.h"

#include <cmath>

#include "core/GameUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "services/AdNetwork.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"

void VideoAdUI::FindWidgets() {
  using uiwidgets::Find;
  engine::Node* n = node();
  txtCountdown = Find<engine::Text>(n, "txtCountdown");
  txtReward = Find<engine::Text>(n, "txtReward");
  imgProgress = Find<engine::Image>(n, "imgProgress");
  adShow = uiwidgets::FindNode(n, "adShow");
  btnClose = Find<BtnClick>(n, "btnClose");
  if (engine::Node* a = adShow.get()) adHome_ = a->localPosition();
}

void VideoAdUI::BindListeners() {
  Bind(btnClose, [this] { onCloseClick(); });
}

std::string VideoAdUI::CountdownText(float secondsLeft, bool isRewarded) {
  // Rounds up, so 4.2 shows 5s and 0s appears only at the end. The small subtraction absorbs float
  // residue: 5.00005 shows 5s, not 6s.
  int whole = secondsLeft <= 0 ? 0 : static_cast<int>(std::ceil(secondsLeft - 1e-4f));
  return (isRewarded ? "Reward in " : "Ad ends in ") + std::to_string(whole) + "s";
}

void VideoAdUI::Play(float seconds, bool isRewarded) {
  // A zero or negative length gives total 0: the bar starts full and the first OnUpdate completes
  // the video.
  total = seconds > 0 ? seconds : 0;
  remaining = total;
  rewarded = isRewarded;
  playing = true;
  bob_ = 0;
  GameUtils::ShowUI(node());
  if (engine::Text* t = txtReward.get()) t->text = isRewarded ? "Watch to the end to get your reward" : "Advertisement";
  Refresh();
}

void VideoAdUI::Refresh() {
  if (engine::Text* t = txtCountdown.get()) t->text = CountdownText(remaining, rewarded);
  if (engine::Image* bar = imgProgress.get()) bar->fillAmount = total > 0 ? 1.0f - remaining / total : 1.0f;
}

void VideoAdUI::OnUpdate(float dt) {
  if (!playing) return;
  bob_ += dt;
  // The offset is taken from the stored home position, not the current one, so the bobbing cannot
  // drift.
  if (engine::Node* a = adShow.get()) a->SetLocalPosition(adHome_ + engine::Vec3{0, 14.0f * std::sin(bob_ * 3.0f), 0});
  remaining -= dt;
  if (remaining > 0) {
    Refresh();
    return;
  }
  // The last frame usually overshoots; zeroing makes the bar end at exactly 1 rather than slightly
  // above.
  remaining = 0;
  Refresh();
  Finish(true);
}

void VideoAdUI::onCloseClick() { Finish(false); }

void VideoAdUI::Finish(bool completed) {
  if (!playing) {
    Hide();
    return;
  }
  // Cleared before Hide, because OnDisable would otherwise take the hiding for an interruption and
  // report an unrewarded end first.
  playing = false;
  // Hidden first, so whatever the reward opens is not covered by the panel.
  Hide();
  if (engine::Scene* s = scene())
    if (AdNetwork* network = s->FindSystem<AdNetwork>()) network->OnVideoFinished(completed);
}

void VideoAdUI::OnDisable() {
  // Hidden by something else (all screens hidden, the scene going): the video ends unrewarded.
  if (!playing) return;
  playing = false;
  if (engine::Scene* s = scene())
    if (AdNetwork* network = s->FindSystem<AdNetwork>()) network->OnVideoFinished(false);
}
