/*
 * Presents a battle's outcome and leads back to the main state, with or without a doubled payout.
 * ShowUI resets the per-settlement flags and sets start and target values for both bars; after a
 * win OnUpdate moves the bars between them and then reveals the buttons, while a loss shows them
 * at once. The plain exit and the video reward compete for the same settlement: whichever comes
 * first sets its flag, and PayDouble checks both flags and the serial before it pays.
 */
#include "meta/SettlementUI.h"

#include "core/GameUtils.h"
#include "core/MathUtils.h"
#include "core/Saturate.h"
#include "engine/scene/Node.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/MyBar.h"

namespace {

constexpr float kBoxTotal = 100;
constexpr float kBoxStep = 10;

}  // namespace

void SettlementUI::FindWidgets() {
  using uiwidgets::Find;
  engine::Node* n = node();
  btnGetNor = Find<BtnClick>(n, "btnGetNor");
  btnGetDouble = Find<BtnClick>(n, "btnGetDouble");
  btnClose = Find<BtnClick>(n, "btnClose");
  txtLevelNum = Find<engine::Text>(n, "txtLevelNum");
  txtGoldNum = Find<engine::Text>(n, "txtGoldNum");
  imgSucc = Find<engine::Image>(n, "imgSucc");
  imgFail = Find<engine::Image>(n, "imgFail");
  barBox = Find<MyBar>(n, "barBox");
  barGame = Find<MyBar>(n, "barGame");
  for (int i = 0; i < kGroupSize; ++i) {
    failIcon[static_cast<size_t>(i)] = Find<engine::Image>(n, "failIcon" + std::to_string(i));
    Icon[static_cast<size_t>(i)] = Find<engine::Image>(n, "Icon" + std::to_string(i));
  }
  imgBox = Find<engine::Image>(n, "imgBox");
}

void SettlementUI::BindListeners() {
  Bind(btnGetNor, [this] { onBackMainClick(); });
  Bind(btnGetDouble, [this] { onDoubleClick(); });
  Bind(btnClose, [this] { onBackMainClick(); });
}

int SettlementUI::LevelPosition(int gameLevel) {
  // A level below 1 (a damaged profile, the debug console) must not index the tables with a
  // negative position.
  int p = (gameLevel - 1) % kGroupSize;
  // The C++ remainder keeps the sign of the dividend: level 0 gives -1, raised to 4, while level 6
  // gives 0 and starts the next group.
  return p < 0 ? p + kGroupSize : p;
}

void SettlementUI::ShowUI(bool isWin) {
  UserDBManager* db = UserDBManager::Instance();
  Game* game = Game::instance;
  // A new number makes a video reward still pending from an earlier settlement fail the test in
  // PayDouble.
  ++serial_;
  doubled_ = false;
  left_ = false;
  win = isWin;
  run = 0;
  GameUtils::ShowUI(node());
  if (engine::Text* t = txtLevelNum.get()) t->text = std::to_string(db->gameLevel);
  int gold = game ? game->battleGold : 0;
  if (engine::Text* t = txtGoldNum.get()) t->text = "+" + MathUtils::GetSimpleMoney(gold);
  uiwidgets::SetActive(imgSucc, isWin);
  uiwidgets::SetActive(imgFail, !isWin);
  const size_t p = static_cast<size_t>(LevelPosition(db->gameLevel));
  const float group = static_cast<float>(kGroupSize);
  if (isWin) {
    // The win path adds 10 to settlementBox before calling ShowUI, so the earlier value is found
    // by stepping back: a stored 40 runs the bar from 30 to 40.
    startBarValue = static_cast<float>(db->settlementBox) - kBoxStep;
    targetBarValue = static_cast<float>(db->settlementBox);
    startGameBarValue = barValue[p] * group;
    // Table entries are fractions of the whole bar, scaled to its maximum of 5. Level 7 has
    // position 1, so the bar runs from 0.3 * 5 = 1.5 to 0.455 * 5 = 2.275. Position 4 reads the
    // sixth entry, which is why the table is one longer than the group.
    targetGameBarValue = barValue[p + 1] * group;
    SetFailShow(-1);
  } else {
    startBarValue = targetBarValue = static_cast<float>(db->settlementBox);
    startGameBarValue = targetGameBarValue = barValue[p] * group;
    SetFailShow(static_cast<int>(p));
  }
  if (engine::Image* box = imgBox.get()) box->sprite = kBoxClosed;
  DrawBars(startBarValue, startGameBarValue);
  // After a win the buttons wait for the bars, so the player cannot leave during the run.
  ShowButtons(!isWin);
}

void SettlementUI::SetFailShow(int index) {
  for (int i = 0; i < kGroupSize; ++i) {
    uiwidgets::SetActive(failIcon[static_cast<size_t>(i)], i == index);
    uiwidgets::SetActive(Icon[static_cast<size_t>(i)], i != index);
  }
}

void SettlementUI::DrawBars(float box, float game) {
  if (MyBar* bar = barBox.get()) bar->SetBar(box, kBoxTotal);
  if (MyBar* bar = barGame.get()) bar->SetBar(game, static_cast<float>(kGroupSize));
}

void SettlementUI::ShowButtons(bool on) {
  uiwidgets::SetActive(btnGetNor, on);
  uiwidgets::SetActive(btnGetDouble, on);
  uiwidgets::SetActive(btnClose, on);
}

void SettlementUI::OnUpdate(float dt) {
  // Besides the outcome, win marks that the bars are still running; clearing it below makes the
  // ending happen once.
  if (!win) return;
  run += dt;
  if (run <= totalTime) {
    // The share of the time passed, 0 to 1: half a second of two gives 0.25. A zero totalTime must
    // not be divided by.
    float t = totalTime > 0 ? run / totalTime : 1.0f;
    DrawBars(startBarValue + (targetBarValue - startBarValue) * t,
             startGameBarValue + (targetGameBarValue - startGameBarValue) * t);
    return;
  }
  win = false;
  // The frame that passes totalTime skips the interpolation, so the bars are set to their exact
  // ends here.
  DrawBars(targetBarValue, targetGameBarValue);
  ShowButtons(true);
  if (static_cast<float>(UserDBManager::Instance()->settlementBox) >= kBoxTotal) {
    if (Game* game = Game::instance) game->ShowSelttleBoxFull();
    if (engine::Image* box = imgBox.get()) box->sprite = kBoxOpen;
  }
}

void SettlementUI::onBackMainClick() {
  Game* game = Game::instance;
  if (!game) return;
  // Set before the state changes, so a video reward arriving afterwards finds the settlement
  // already left.
  left_ = true;
  game->SetState(Game::GAME_STATE_MAIN);
  int gold = game->battleGold;
  if (gold > 0) {
    game->FlyGold(gold);
    game->ShowTips("Gain Coin：" + MathUtils::GetSimpleMoney(gold));
  }
}

void SettlementUI::onDoubleClick() {
  Game* game = Game::instance;
  if (!game) return;
  // The reward finds this screen through the game, never through a captured pointer, and pays
  // only for the settlement it was asked for.
  uint64_t forSerial = serial_;
  game->WatchVideo([forSerial] {
    if (Game* g = Game::instance)
      if (SettlementUI* ui = g->settlementUI.get()) ui->PayDouble(forSerial);
  });
}

void SettlementUI::PayDouble(uint64_t forSerial) {
  Game* game = Game::instance;
  // Refuses a reward for another settlement, a repeated one, one after the plain exit, and one
  // while the screen is hidden.
  if (!game || forSerial != serial_ || doubled_ || left_ || !IsShown()) return;
  if (!game->IsState(Game::GAME_STATE_SETTLEMENT)) return;
  // Marked before paying, so a repeated callback stops at the test above.
  doubled_ = true;
  int gold = game->battleGold;
  UserDBManager::Instance()->RunAction([&] {
    if (gold > 0) {
      // The flight shows twice the battle's gold while AddGold receives it once: for 50, 100 fly
      // and 50 are added.
      game->FlyGold(saturate::Mul(gold, 2));
      UserDBManager::Instance()->AddGold(gold);
      game->ShowTips("Gain Coin：" + MathUtils::GetSimpleMoney(gold) + " x2");
    }
  });
  game->SetState(Game::GAME_STATE_MAIN);
}
