// Game: claiming tasks and gifts, the progress-notice queue, and the Main state's daily clock
// for the daily screens.
#include <algorithm>

#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "engine/scene/Node.h"
#include "game/Game.h"
#include "meta/GachaUI.h"
#include "meta/TaskUI.h"
#include "meta/TaskUpdateItem.h"
#include "profile/UserDBManager.h"

namespace {

constexpr int kGiftDiamonds = 25;

bool InTodaysList(const std::string& id) {
  const auto& list = UserDBManager::Instance()->playerVo.taskList;
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void Game::GetTask(const std::string& taskId) {
  UserDBManager* db = UserDBManager::Instance();
  // Only a finished task can be claimed; in any other state the call changes nothing and does not
  // redraw the screen.
  if (db->GetTaskState(taskId) != CurrentTaskState::Finish) return;
  UserDBManager::Instance()->RunAction([&] { db->GetTask(taskId); });
  if (TaskUI* ui = taskUI.get()) ui->ResetUI();
}

void Game::GetTaskGift(int type) {
  UserDBManager* db = UserDBManager::Instance();
  GetBoxVoList lines;
  db->RunAction([&] {
    // Type 0 draws a soldier, 1 pays 25 diamonds and 2 draws a hero. Any other value pays nothing,
    // but the profile is still saved and the task screen redrawn.
    if (type == 0) {
      GetBoxVo line = GetRandomSoliderBoxVo(1);
      if (line.IsGranted()) lines.push_back(line);
    } else if (type == 1) {
      lines.push_back({"diamon", DEFINE::STRING_EMPTY, RewardType::Diamons, kGiftDiamonds});
      db->AddDiamond(kGiftDiamonds);
    } else if (type == 2) {
      GetBoxVo line = GetRandomHeroBoxVo(1);
      if (line.IsGranted()) lines.push_back(line);
    }
    db->SaveData();
  });
  // A draw that granted nothing leaves the list empty, and then no popup opens.
  if (!lines.empty()) ShowNorRewardUI(lines);
  if (TaskUI* ui = taskUI.get()) ui->ResetUI();
}

void Game::AddShowTaskUpdate(const std::string& id) {
  bool queued = std::find(showTaskUpdate.begin(), showTaskUpdate.end(), id) != showTaskUpdate.end();
  GameDateManager* config = GameDateManager::Instance();
  auto task = config ? config->GetTaskVo(id) : nullptr;
  UserDBManager* db = UserDBManager::Instance();
  // An id waits at most once and must belong to today's list. Progress has to be below the target:
  // with a value of 10, a count of 7 is queued and a count of 10 is not. A task with no recorded
  // count is taken as 0.
  if (!queued && task && InTodaysList(id) && db->dicTaskLast.Get(id, 0) < task->value) showTaskUpdate.push_back(id);
  // Called even if nothing was added, which gives ids already waiting a chance to be shown.
  CheckUpdateTask();
}

void Game::CheckUpdateTask() {
  // Notices are held back during play. The queue is kept and looked at again on the next call
  // outside that state.
  if (IsState(GAME_STATE_PLAYING)) return;
  // Ids queued before a refresh belong to yesterday's list: they get no notice.
  std::erase_if(showTaskUpdate, [](const std::string& id) { return !InTodaysList(id); });
  if (showTaskUpdate.empty()) return;
  // Looked up before the queue is touched, so an id stays queued if there is no notice widget to
  // show it.
  TaskUpdateItem* notice = taskUpdateItem();
  if (!notice) return;
  // Copied because the erase below destroys the element. Each call shows one notice; the remaining
  // ids wait for another call.
  std::string id = showTaskUpdate.front();
  showTaskUpdate.erase(showTaskUpdate.begin());
  notice->ShowItem(id);
}

TaskUpdateItem* Game::taskUpdateItem() {
  engine::Node* root = node();
  engine::Node* n = root ? root->FindDeep("taskUpdateItem") : nullptr;
  return n ? n->GetComponent<TaskUpdateItem>() : nullptr;
}

// A screen or time label that does not exist leaves its key out, while the notices array is always
// present, even when empty.
nlohmann::json Game::DailyShown() const {
  nlohmann::json out = nlohmann::json::object();
  if (TaskUI* ui = taskUI.get(); ui && ui->txtTime) out["taskTime"] = ui->txtTime->text;
  if (GachaUI* ui = gachaUI.get(); ui && ui->txtTime) out["gachaTime"] = ui->txtTime->text;
  out["notices"] = showTaskUpdate;
  return out;
}

void Game::OnDailyClock(int64_t remaining) {
  if (remaining < 0) {
    // A new task day: an open task screen must not keep offering yesterday's claims and gifts.
    std::erase_if(showTaskUpdate, [](const std::string& id) { return !InTodaysList(id); });
    // Only a screen open at this moment is redrawn here; a closed one is left alone.
    if (TaskUI* ui = taskUI.get(); ui && ui->node()->ActiveInScene()) ui->ResetUI();
    if (GachaUI* ui = gachaUI.get(); ui && ui->node()->ActiveInScene()) ui->ResetUI();
    CheckTaskCanGet();
  }
  float left = static_cast<float>(remaining);
  if (TaskUI* ui = taskUI.get(); ui && ui->node()->ActiveInScene()) ui->UpdateTime(left);
  if (GachaUI* ui = gachaUI.get(); ui && ui->node()->ActiveInScene()) ui->UpdateTime(left);
}
