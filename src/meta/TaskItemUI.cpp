/*
 * Draws one task row from the task's configuration record and its state in the player's profile,
 * and turns button presses into calls on the game. ResetItem keeps the id, record and state in the
 * row, and the click handlers work from them later. Go hides the task screen, opening the hero
 * screen first for an upgrade task, while a claim is handed to the game by id.
 */
#include "meta/TaskItemUI.h"

#include "battle/HeroUpgradeUI.h"
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/GameUtils.h"
#include "engine/scene/Node.h"
#include "game/Game.h"
#include "meta/TaskUI.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"

void TaskItemUI::OnReady() {
  FindWidgets();
  if (BtnClick* b = btnGo.get()) b->AddListener(*this, [this] { onGoClick(); });
  if (BtnClick* b = btnGet.get()) b->AddListener(*this, [this] { onGetClick(); });
}

void TaskItemUI::FindWidgets() {
  // OnReady and ResetItem both come here, in either order, so the flag spares the second caller a
  // repeated search.
  if (found_) return;
  found_ = true;
  using uiwidgets::Find;
  engine::Node* n = node();
  txtNum = Find<engine::Text>(n, "txtNum");
  txtGold = Find<engine::Text>(n, "txtGold");
  txtInfo = Find<engine::Text>(n, "txtInfo");
  txtdiam = Find<engine::Text>(n, "txtdiam");
  btnGo = Find<BtnClick>(n, "btnGo");
  btnGet = Find<BtnClick>(n, "btnGet");
  btnGetted = Find<BtnClick>(n, "btnGetted");
}

void TaskItemUI::ResetItem(const std::string& _taskId) {
  FindWidgets();  // a row filled in the frame it was made
  taskId = _taskId;
  GameDateManager* config = GameDateManager::Instance();
  taskVo = config ? config->GetTaskVo(taskId) : nullptr;
  // Set before the early return, so an unknown id hides the row and a later known one brings it
  // back.
  node()->SetActive(taskVo != nullptr);
  if (!taskVo) return;
  UserDBManager* db = UserDBManager::Instance();
  int value = db->GetTaskValue(taskId);
  taskeState = db->GetTaskState(taskId);
  if (engine::Text* t = txtNum.get()) t->text = std::to_string(taskVo->exp);
  if (engine::Text* t = txtGold.get()) t->text = std::to_string(taskVo->gold);
  if (engine::Text* t = txtdiam.get()) t->text = std::to_string(taskVo->diamond);
  if (engine::Text* t = txtInfo.get()) t->text = config->GetTaskInfo(taskId, value);
  uiwidgets::SetActive(btnGo, taskeState == CurrentTaskState::Doing);
  uiwidgets::SetActive(btnGet, taskeState == CurrentTaskState::Finish);
  uiwidgets::SetActive(btnGetted, taskeState == CurrentTaskState::Getted);
}

void TaskItemUI::onGoClick() {
  Game* game = Game::instance;
  if (!game) return;
  // Heroes are upgraded on their own screen; every other task is done on the main screen.
  if (taskVo && taskVo->type == TaskType::UpgradeHero)
    if (HeroUpgradeUI* heroes = game->heroUpgradeUI.get()) heroes->ShowUI();
  if (TaskUI* ui = game->taskUI.get()) GameUtils::HideUI(ui->node());
}

void TaskItemUI::onGetClick() {
  // The row may have been drawn before a refresh: claim only what is claimable now.
  if (UserDBManager::Instance()->GetTaskState(taskId) != CurrentTaskState::Finish) {
    // The whole screen is redrawn, not just this row, because a changed state also moves the task
    // to another place in the order.
    if (Game* game = Game::instance)
      if (TaskUI* ui = game->taskUI.get()) ui->ResetUI();
    return;
  }
  if (Game* game = Game::instance) game->GetTask(taskId);
}
