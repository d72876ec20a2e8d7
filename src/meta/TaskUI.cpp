/*
 * Shows the day's tasks and hands out the gifts earned with medals. ShowUI activates the screen,
 * makes any rows still lacking, then ResetUI pours the sorted task ids into them by index, so a
 * row stands for a position and not for a fixed task. The medal share is worked out afresh from
 * the task states, and a gift counts as taken when its marker is in the profile's taskFinish list.
 * GetGift tests both before granting anything.
 */
#include "meta/TaskUI.h"

#include <algorithm>

#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/DateUtils.h"
#include "core/GameUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIRect.h"
#include "game/Game.h"
#include "meta/TaskItemUI.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/MyBar.h"

void TaskUI::FindWidgets() {
  using uiwidgets::Find;
  using uiwidgets::FindNode;
  engine::Node* n = node();
  taskBar = Find<MyBar>(n, "taskBar");
  txtExp = Find<engine::Text>(n, "txtExp");
  txtTime = Find<engine::Text>(n, "txtTime");
  btnClose = Find<BtnClick>(n, "btnClose");
  btnGift1 = Find<BtnClick>(n, "btnGift1");
  btnGift2 = Find<BtnClick>(n, "btnGift2");
  btnGift3 = Find<BtnClick>(n, "btnGift3");
  scroll = Find<engine::ScrollView>(n, "scroll");
  // Widget names count from 1 but the vectors from 0, so "norGift1" lands in norGift[0], the index
  // shared with kGiftThreshold and kGiftMarker. One handle is pushed per gift, which lets ResetUI
  // index up to kGiftCount without a size check.
  for (int k = 1; k <= kGiftCount; ++k) {
    std::string i = std::to_string(k);
    norGift.push_back(FindNode(n, "norGift" + i));
    highGift.push_back(FindNode(n, "highGift" + i));
    lowGift.push_back(FindNode(n, "lowGift" + i));
    lightGift.push_back(FindNode(n, "lightGift" + i));
  }
}

void TaskUI::BindListeners() {
  Bind(btnClose, [this] { onCloseClick(); });
  Bind(btnGift1, [this] { GetGiftF(); });
  Bind(btnGift2, [this] { GetGiftS(); });
  Bind(btnGift3, [this] { GetGiftT(); });
}

void TaskUI::ShowUI() {
  GameUtils::ShowUI(node());
  MakeRows();
  ResetUI();
}

void TaskUI::MakeRows() {
  engine::ScrollView* view = scroll.get();
  engine::Node* content = view ? view->content.get() : nullptr;
  if (!content) return;
  // One row per task of the day, made once and kept (more only if a later day lists more).
  size_t count = UserDBManager::Instance()->playerVo.taskList.size();
  // Starting at the number of rows already made means reopening adds nothing unless the list has
  // grown: with 5 rows and 7 tasks, only j = 5 and 6 are made.
  for (size_t j = items.size(); j < count; ++j) {
    engine::Node* row = engine::Resources::Instantiate(kItemPath, content);
    TaskItemUI* item = row ? row->GetComponent<TaskItemUI>() : nullptr;
    if (!item) continue;
    if (auto* rect = row->GetComponent<engine::UIRect>()) {
      rect->anchorMin = rect->anchorMax = {0.5f, 1};
      // Rows hang from the top edge of the content, the first half a row down and each next one a
      // full row lower: -69, -207, -345.
      rect->SetAnchoredPosition({0, -kRowHeight * (static_cast<float>(j) + 0.5f)});
    }
    items.push_back(item->handle<TaskItemUI>());
  }
}

std::vector<std::string> TaskUI::OrderedTasks() {
  UserDBManager* db = UserDBManager::Instance();
  std::vector<std::string> ordered;
  // One pass per state gives the order without a sort. Tasks a, b, c, d in states Doing, Finish,
  // Getted, Finish come out as b, d, a, c.
  for (int state : {CurrentTaskState::Finish, CurrentTaskState::Doing, CurrentTaskState::Getted})
    for (const std::string& id : db->playerVo.taskList)
      if (db->GetTaskState(id) == state) ordered.push_back(id);
  return ordered;
}

TaskUI::Medals TaskUI::CountMedals() {
  Medals m;
  UserDBManager* db = UserDBManager::Instance();
  GameDateManager* config = GameDateManager::Instance();
  if (!config) return m;
  for (const std::string& id : db->playerVo.taskList) {
    auto task = config->GetTaskVo(id);
    if (!task) continue;
    // A negative exp counts as 0 in both sums, so collected cannot exceed total and the share
    // stays between 0 and 1.
    m.total += std::max(task->exp, 0);
    if (db->GetTaskState(id) == CurrentTaskState::Getted) m.collected += std::max(task->exp, 0);
  }
  return m;
}

void TaskUI::ResetUI() {
  std::vector<std::string> ordered = OrderedTasks();
  for (size_t j = 0; j < items.size(); ++j) {
    TaskItemUI* row = items[j].get();
    if (!row) continue;
    // Rows beyond today's list are hidden rather than destroyed, so a longer day can use them
    // again.
    if (j < ordered.size())
      row->ResetItem(ordered[j]);
    else
      row->node()->SetActive(false);
  }
  Medals m = CountMedals();
  if (MyBar* bar = taskBar.get()) bar->SetBar(static_cast<float>(m.collected), static_cast<float>(m.total));
  barValue = m.share();
  if (engine::Text* t = txtExp.get()) t->text = std::to_string(m.collected);
  const auto& taken = UserDBManager::Instance()->playerVo.taskFinish;
  for (int k = 0; k < kGiftCount; ++k) {
    bool got = std::find(taken.begin(), taken.end(), kGiftMarker[k]) != taken.end();
    // With no medals to collect today no gift can open (the share is 0, not 0/0).
    bool reached = m.total > 0 && barValue >= kGiftThreshold[k];
    // Taken wins over reached, so one of the three pictures shows per gift. At 45 of 100 medals
    // the share of 0.45 passes 0.3 but not 0.6: the first gift is highlighted unless taken, and
    // the other two stay normal if untaken.
    uiwidgets::SetActive(norGift[k], !reached && !got);
    uiwidgets::SetActive(highGift[k], reached && !got);
    uiwidgets::SetActive(lowGift[k], got);
    uiwidgets::SetActive(lightGift[k], reached && !got);
  }
}

void TaskUI::UpdateTime(float time) {
  // The frame of the refresh itself still has the old day's (negative) time left.
  if (engine::Text* t = txtTime.get()) t->text = DateUtils::GetSimpleTime(std::max(time, 0.0f)) + "later refresh";
}

void TaskUI::GetGift(int k) {
  Game* game = Game::instance;
  if (!game || k < 0 || k >= kGiftCount) return;
  // The share now, not the one drawn at the last refresh: the day may have turned since.
  barValue = CountMedals().share();
  if (barValue < kGiftThreshold[k] || CountMedals().total <= 0) {
    game->ShowTips(kTipNoMedals);
    // The press may have come from a picture drawn before the day turned, so the screen is brought
    // in line with the new share.
    ResetUI();
    return;
  }
  const auto& taken = UserDBManager::Instance()->playerVo.taskFinish;
  if (std::find(taken.begin(), taken.end(), kGiftMarker[k]) != taken.end()) {
    game->ShowTips(kGiftTakenTip[k]);
    return;
  }
  // The marker and the gift are stored together: a kill in between must not lose either.
  UserDBManager::Instance()->RunAction([&] {
    UserDBManager::Instance()->playerVo.GetTask(kGiftMarker[k]);
    game->GetTaskGift(k);
  });
}

void TaskUI::onCloseClick() { GameUtils::HideUI(node()); }

void TaskUI::OnUpdate(float dt) {
  for (const auto& light : lightGift) {
    engine::Node* n = light.get();
    // ResetUI leaves the light active only for a gift that is reached and not taken, so the others
    // are skipped here.
    if (!n || !n->ActiveInScene()) continue;
    engine::Vec3 e = n->localEulerAngles();
    // Scaling by dt keeps the speed independent of the frame rate: at 80 degrees a second, a full
    // turn takes 4.5 seconds.
    n->SetLocalEulerAngles({e.x, e.y, e.z + kLightDegreesPerSecond * dt});
  }
}
