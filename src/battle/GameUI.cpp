/*
 * Connects the battle's widgets to the game and the player's profile. FindWidgets fills the
 * handles that BindListeners and the later calls rely on; ShowUI then prepares the screen for one
 * battle, and RushInfo writes the running figures into it. Clicks go to the Game instance or flip
 * the profile's automatic mode. Handles are checked before their widgets are written to, so a
 * layout lacking one loses just that part.
 */
#include "battle/GameUI.h"

#include "battle/ActorManager.h"
#include "battle/BasicSoldier.h"
#include "config/KeyCodes.h"
#include "core/GameUtils.h"
#include "core/MathUtils.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/BtnHeroItem.h"
#include "ui/FindWidget.h"
#include "ui/MyBar.h"
#include "ui/PerfabManager.h"

void GameUI::FindWidgets() {
  engine::Node* n = node();
  enemyBar = uiwidgets::Find<MyBar>(n, "enemyBar");
  playerBar = uiwidgets::Find<MyBar>(n, "playerBar");
  txtLevel = uiwidgets::Find<engine::Text>(n, "txtLevel");
  txtGold = uiwidgets::Find<engine::Text>(n, "txtGold");
  txtLeftR = uiwidgets::Find<engine::Text>(n, "txtLeftR");
  txtLeftB = uiwidgets::Find<engine::Text>(n, "txtLeftB");
  btnPause = uiwidgets::Find<BtnClick>(n, "btnPause");
  imgPause = uiwidgets::FindNode(n, "imgPause");
  btnGoon = uiwidgets::Find<BtnClick>(n, "btnGoon");
  btnBack = uiwidgets::Find<BtnClick>(n, "btnBack");
  btnSkillAuto = uiwidgets::Find<BtnClick>(n, "btnSkillAuto");
  btnSkillDo = uiwidgets::Find<BtnClick>(n, "btnSkillDo");
  heroSkillShow = uiwidgets::FindNode(n, "heroSkillShow");
  skillList = uiwidgets::FindNode(n, "skillList");
}

void GameUI::BindListeners() {
  Bind(btnPause, [this] { PauseClick(); });
  Bind(btnGoon, [this] { GoonClick(); });
  Bind(btnBack, [this] { BackClick(); });
  // Both buttons run the same toggle: they are the two faces of one switch, and ShowChangeSkillBtn
  // leaves one of them showing.
  Bind(btnSkillAuto, [this] { ChangeSkillAuto(); });
  Bind(btnSkillDo, [this] { ChangeSkillAuto(); });
}

void GameUI::ShowUI() {
  GameUtils::ShowUI(node());
  if (engine::Text* t = txtLevel.get()) t->text = std::to_string(UserDBManager::Instance()->gameLevel);
  uiwidgets::SetActive(imgPause, false);
  PerfabManager* pool = PerfabManager::Instance();
  // Last battle's buttons go back to the pool before new ones are drawn from it. Moving them under
  // this node takes them out of skillList, so the row holds only the buttons of the current
  // battle.
  for (auto& h : btnHeroItem) {
    if (BtnHeroItem* item = h.get()) {
      if (pool) pool->RemoveBtnHeroSkill(item);
      item->node()->SetParent(node(), false);
    }
  }
  btnHeroItem.clear();
  for (BasicSoldier* unit : ActorManager::Instance()->GetList(true)) {
    if (!unit->soldierVo || unit->soldierVo->type != SoldierType::Hero) continue;
    // A hero without an active skill has nothing to press.
    if (!unit->skillVo) continue;
    BtnHeroItem* item = pool ? pool->GetBtnHeroSkill() : nullptr;
    // Without a pool, or when it has no button to give, the hero goes without one and the rest
    // still get theirs.
    if (!item) continue;
    item->InitItem(unit);
    if (engine::Node* list = skillList.get()) item->node()->SetParent(list, false);
    btnHeroItem.push_back(item->handle<BtnHeroItem>());
    // Buttons start hidden; this method places them but does not show them.
    item->node()->SetActive(false);
  }
  // The buttons stand side by side, centred in their row.
  const float n = static_cast<float>(btnHeroItem.size());
  // Offsets are counted from the middle of the row: three buttons stand at -124, 0 and 124, two at
  // -62 and 62.
  for (size_t i = 0; i < btnHeroItem.size(); ++i)
    if (BtnHeroItem* item = btnHeroItem[i].get())
      item->node()->SetLocalPosition({(static_cast<float>(i) - (n - 1) * 0.5f) * kSkillSpacing, 0, 0});
  uiwidgets::SetActive(heroSkillShow, !btnHeroItem.empty());
  ShowChangeSkillBtn();
}

void GameUI::RushInfo(int gold, int leftB, int totalB, int leftR, int totalR) {
  if (engine::Text* t = txtGold.get()) t->text = MathUtils::GetSimpleMoney(gold);
  if (engine::Text* t = txtLeftR.get()) t->text = std::to_string(leftR);
  if (engine::Text* t = txtLeftB.get()) t->text = std::to_string(leftB);
  // Red is the enemy side and blue the player's, so leftR fills enemyBar and leftB fills
  // playerBar.
  if (MyBar* bar = enemyBar.get()) bar->SetBar(static_cast<float>(leftR), static_cast<float>(totalR));
  if (MyBar* bar = playerBar.get()) bar->SetBar(static_cast<float>(leftB), static_cast<float>(totalB));
}

void GameUI::PauseClick() {
  uiwidgets::SetActive(imgPause, true);
  if (Game* game = Game::instance) game->PauseGame();
}

void GameUI::GoonClick() {
  if (Game* game = Game::instance) game->ResumeGame();
  uiwidgets::SetActive(imgPause, false);
}

void GameUI::BackClick() {
  if (Game* game = Game::instance) game->LeaveBattle();
}

void GameUI::ChangeSkillAuto() {
  UserDBManager::Instance()->SetAutoSkill();
  // Runs after the toggle because it reads the mode back from the profile instead of keeping a
  // copy here.
  ShowChangeSkillBtn();
}

void GameUI::ShowChangeSkillBtn() {
  const bool on = UserDBManager::Instance()->autoSkill;
  uiwidgets::SetActive(btnSkillAuto, on);
  uiwidgets::SetActive(btnSkillDo, !on);
}
