/*
 * Runs the wheel screen, from a click to the reward panel. onDoGachaClick calls Game::DoGacha,
 * which draws and grants the slot, fills rewardLines and calls back into DoGacha here with the
 * target. That builds the whole run as a list of steps, which OnUpdate plays back until
 * OnGachaFinish shows the lines. While m_isStart is set, the spin, video and close buttons do
 * nothing, so a run cannot be restarted or hidden by them.
 */
#include "meta/GachaUI.h"

#include <algorithm>

#include "config/KeyCodes.h"
#include "core/DateUtils.h"
#include "core/GameUtils.h"
#include "engine/scene/Node.h"
#include "game/Game.h"
#include "meta/GachaItem.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"

void GachaUI::FindWidgets() {
  using uiwidgets::Find;
  engine::Node* n = node();
  signNode = uiwidgets::FindNode(n, "signNode");
  btnDoGacha = Find<BtnClick>(n, "btnDoGacha");
  btnGetVideo = Find<BtnClick>(n, "btnGetVideo");
  btnClose = Find<BtnClick>(n, "btnClose");
  txtTime = Find<engine::Text>(n, "txtTime");
  nextCaption = Find<engine::Text>(n, "nextCaption");
  timeRow = uiwidgets::FindNode(n, "timeRow");
  // The slots are the GachaItem children of "slots", in child order.
  rewardList.clear();
  if (engine::Node* slots = GameUtils::CheckChild(n, "slots"))
    for (const auto& child : slots->children())
      if (GachaItem* item = child->GetComponent<GachaItem>()) rewardList.push_back(item->handle<GachaItem>());
}

void GachaUI::BindListeners() {
  Bind(btnDoGacha, [this] { onDoGachaClick(); });
  Bind(btnGetVideo, [this] { GetVideoClick(); });
  Bind(btnClose, [this] { ClickClose(); });
}

void GachaUI::ShowUI() {
  GameUtils::ShowUI(node());
  targetIndex = 0;
  setPostion(0);
  ResetUI();
  // Slot i shows configured entry i, and the draw returns an index into the same order, so the
  // children of "slots" must stand in configuration order or the marker stops on the wrong reward.
  for (int i = 0; i < SlotCount(); ++i)
    if (GachaItem* item = rewardList[static_cast<size_t>(i)].get()) item->ResetItem(i);
}

void GachaUI::ResetUI() {
  bool free = UserDBManager::Instance()->freeGacha > 0;
  uiwidgets::SetActive(btnDoGacha, free);
  uiwidgets::SetActive(btnGetVideo, !free);
  if (engine::Text* caption = nextCaption.get()) caption->text = free ? kCaptionReady : kCaptionNext;
  uiwidgets::SetActive(timeRow, !free);
}

void GachaUI::onDoGachaClick() {
  if (m_isStart) return;
  Game* game = Game::instance;
  UserDBManager* db = UserDBManager::Instance();
  // A button drawn before the spin was used up (or taken by a refresh) must not spin for free.
  if (!game || db->freeGacha <= 0 || SlotCount() == 0) {
    ResetUI();
    return;
  }
  // One action covers the spin's use, its grant and the task count, so they are stored together.
  UserDBManager::Instance()->RunAction([&] {
    db->OnGacha();
    game->DoGacha();
    db->AddTaskValue(TaskType::Gacha, 1);
  });
  ResetUI();
}

void GachaUI::GetVideoClick() {
  if (m_isStart) return;
  Game* game = Game::instance;
  if (!game) return;
  // The callback may arrive after this screen is gone, so it holds a handle and checks it instead
  // of capturing this.
  engine::Handle<GachaUI> self = handle<GachaUI>();
  game->WatchVideo([self] {
    // The spin is the video's reward whatever happens next; it is used at once when it can be,
    // and stored together with that spin.
    UserDBManager* db = UserDBManager::Instance();
    db->RunAction([&] {
      db->AddGachaTimes(1);
      GachaUI* ui = self.get();
      // If the screen is hidden or the wheel is already running, no spin starts here and the added
      // one stays for later.
      if (ui && ui->node()->ActiveInScene()) ui->onDoGachaClick();
    });
    if (GachaUI* ui = self.get()) ui->ResetUI();
  });
}

void GachaUI::ClickClose() {
  if (m_isStart) return;
  node()->SetActive(false);
}

// Wraps only one step past the end, which is enough because the run advances by one slot at a
// time.
int GachaUI::getRightIndex(int idx) const { return idx < SlotCount() ? idx : 0; }

void GachaUI::setPostion(int index) {
  engine::Node* sign = signNode.get();
  if (!sign || index < 0 || index >= SlotCount()) return;
  if (GachaItem* slot = rewardList[static_cast<size_t>(index)].get()) sign->SetPosition(slot->node()->position());
}

void GachaUI::DoGacha(int _targetIndex) {
  int n = SlotCount();
  if (n == 0) return;
  int target = std::clamp(_targetIndex, 0, n - 1);
  int c = std::clamp(targetIndex, 0, n - 1);
  setPostion(c);
  m_isStart = true;
  // Remembered as the starting slot of the next run, so the marker continues from where it
  // stopped.
  targetIndex = target;
  m_pieceList.clear();
  m_playIdx = 0;
  m_time = 0;
  int zeroVisits = 0, slowLaps = 0, slowSteps = 0;
  bool lastSlow = false;
  // With 8 slots, start 0 and target 3, the fourth visit to slot 0 begins the slow part after 24
  // fast steps. Three full slow laps add 24 steps, and slots 0 to 3 add 4 more, so the list has 52
  // steps. The slow waits grow by 0.005 s each, from 0.005 s up to 0.14 s on the target.
  for (int idx = c;; idx = getRightIndex(idx + 1)) {
    if (idx == 0) {
      ++zeroVisits;
      // Counts a lap only if the step before was slow too, so the visit that starts the slow part
      // is not counted.
      if (lastSlow) ++slowLaps;
    }
    bool slow = zeroVisits >= startLoopTime;
    float wait = slow ? static_cast<float>(++slowSteps) * durationVal : startDur;
    m_pieceList.push_back({idx, wait});
    if (slow && slowLaps >= loopTimes && idx == target) break;
    lastSlow = slow;
  }
}

void GachaUI::OnUpdate(float dt) {
  if (!m_isStart) return;
  m_time += dt;
  if (m_playIdx >= m_pieceList.size()) {
    OnGachaFinish();
    return;
  }
  // At most one step is played per frame and leftover time is dropped, so a low frame rate
  // lengthens the run but never skips a slot.
  const StepData& next = m_pieceList[m_playIdx];
  if (m_time < next.waitTime) return;
  m_time = 0;
  setPostion(next.index);
  ++m_playIdx;
}

void GachaUI::OnGachaFinish() {
  m_isStart = false;
  ResetUI();
  GetBoxVoList lines = std::move(rewardLines);
  // A moved-from vector has no guaranteed content, so it is cleared to keep old lines out of the
  // next spin.
  rewardLines.clear();
  if (Game* game = Game::instance; game && !lines.empty()) game->ShowNorRewardUI(lines);
}

void GachaUI::OnGetReward() {
  // Slots without hero cards ignore the call.
  for (const auto& slot : rewardList)
    if (GachaItem* item = slot.get()) item->ResetHeroCardH();
}

void GachaUI::UpdateTime(float time) {
  if (engine::Text* t = txtTime.get()) t->text = DateUtils::GetSimpleTime(std::max(time, 0.0f)) + "later refresh";
}
