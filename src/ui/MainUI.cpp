/*
 * Fills the main screen from the profile and turns its button taps into calls on Game, the sound
 * settings and the other screens. FindWidgets collects the widgets by name, BindListeners attaches
 * the actions, and ShowUI refreshes every section. After that OnUpdate keeps the buy hint current
 * and drives the gold icon's pulse. The gold counter has two writers, RushGoldDiamond and
 * RushFlyGold, and Game's isGoldFlying decides when the first must hold back.
 */
#include "ui/MainUI.h"

#include <algorithm>
#include <cmath>

#include "battle/HeroUpgradeUI.h"
#include "config/DEFINE.h"
#include "core/GameUtils.h"
#include "core/MathUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/Game.h"
#include "meta/GachaUI.h"
#include "meta/ShopUI.h"
#include "meta/SiginUI.h"
#include "meta/TaskUI.h"
#include "meta/TutorialManager.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/MoveSoliderShow.h"
#include "ui/MyBar.h"
#include "ui/SoundManager.h"
#include "ui/UIColors.h"

// The strings must match the node names in the layout. Most uses test the handle first, so a
// renamed widget tends to go quiet instead of stopping the screen.
void MainUI::FindWidgets() {
  using uiwidgets::Find;
  engine::Node* n = node();
  txtGold = Find<engine::Text>(n, "txtGold");
  txtDiamond = Find<engine::Text>(n, "txtDiamond");
  txtNewCardCost = Find<engine::Text>(n, "txtNewCardCost");
  txtLevelNum = Find<engine::Text>(n, "txtLevelNum");
  txtTips = Find<engine::Text>(n, "txtTips");
  btnStartGame = Find<BtnClick>(n, "btnStartGame");
  btnGetNewCard = Find<BtnClick>(n, "btnGetNewCard");
  btnHero = Find<BtnClick>(n, "btnHero");
  btnTask = Find<BtnClick>(n, "btnTask");
  btnShop = Find<BtnClick>(n, "btnShop");
  btnGacha = Find<BtnClick>(n, "btnGacha");
  btnSigin = Find<BtnClick>(n, "btnSigin");
  btnAddGold = Find<BtnClick>(n, "btnAddGold");
  btnAddDdamond = Find<BtnClick>(n, "btnAddDdamond");
  btnSet = Find<BtnClick>(n, "btnSet");
  btnBox = Find<BtnClick>(n, "btnBox");
  barBox = Find<MyBar>(n, "barBox");
  boxGet = Find<engine::Image>(n, "boxGet");
  buyCardRedPoingt = Find<engine::Image>(n, "buyCardRedPoingt");
  taskRedPoingt = Find<engine::Image>(n, "taskRedPoingt");
  moveShow = Find<MoveSoliderShow>(n, "moveShow");
  goldIcon = Find<engine::Image>(n, "goldIcon");
  btnMusicSet = Find<BtnClick>(n, "btnMusicSet");
  btnSharkSet = Find<BtnClick>(n, "btnSharkSet");
  imgSetShow = Find<engine::UIRect>(n, "imgSetShow");
  imgNoMusic = Find<engine::Image>(n, "imgNoMusic");
  imgNoShark = Find<engine::Image>(n, "imgNoShark");
}

void MainUI::BindListeners() {
  if (engine::Image* icon = goldIcon.get()) {
    engine::Node* iconNode = icon->node();
    auto* animator = iconNode->GetComponent<engine::Animator>();
    if (!animator) animator = iconNode->AddComponent<engine::Animator>();
    // The HasState test keeps an animator that already has the pulse from getting it twice.
    if (!animator->HasState(kGoldPulseState)) animator->AddState(kGoldPulseState, 0.3f, false);
    goldAin = animator->handle<engine::Animator>();
    // The resting scale is read here, before any pulse has run. OnUpdate multiplies this stored
    // value, not the current scale, so bumps never compound.
    goldIconScale_ = iconNode->localScale();
  }
  Bind(btnStartGame, [this] { onStartClick(); });
  Bind(btnGetNewCard, [this] { GetNewCard(); });
  Bind(btnHero, [this] { ClickHero(); });
  Bind(btnTask, [this] { ClickTask(); });
  Bind(btnShop, [this] { ClickShop(); });
  Bind(btnAddDdamond, [this] { ClickShop(); });
  Bind(btnAddGold, [this] { ClickShop(); });
  Bind(btnGacha, [this] { ClickGacha(); });
  Bind(btnSigin, [this] { ClickSigin(); });
  Bind(btnBox, [this] { ClickBox(); });
  Bind(btnSet, [this] { ClickSet(); });
  Bind(btnMusicSet, [this] { SetGameMusic(); });
  Bind(btnSharkSet, [this] { SetGameShark(); });
}

void MainUI::ShowUI() {
  GameUtils::ShowUI(node());
  RushGoldDiamond();
  SetNewCardCost();
  if (engine::Text* t = txtLevelNum.get()) t->text = std::to_string(UserDBManager::Instance()->gameLevel);
  SetBoxBar();
  if (MoveSoliderShow* label = moveShow.get()) label->HideUI();
  RushGameSet();
  if (Game* game = Game::instance) game->CheckTaskCanGet();
}

// While coins are flying the gold text is left alone, because the profile may already hold the
// final sum and writing it would spoil the count shown by RushFlyGold. Diamonds and the buy hint
// are refreshed regardless.
void MainUI::RushGoldDiamond() {
  UserDBManager* db = UserDBManager::Instance();
  Game* game = Game::instance;
  bool flying = game && game->isGoldFlying;
  if (engine::Text* t = txtGold.get(); t && !flying) t->text = MathUtils::GetSimpleMoney(db->gold);
  if (engine::Text* t = txtDiamond.get()) t->text = MathUtils::GetSimpleMoney(db->diamond);
  RushBuyState();
}

void MainUI::SetNewCardCost() {
  UserDBManager* db = UserDBManager::Instance();
  if (engine::Text* t = txtNewCardCost.get()) t->text = std::to_string(db->GetBuyCardMoneny());
  RushBuyState();
}

// The dot needs both enough gold and a free cell, while the price colour depends on gold alone.
// With a price of 50, gold of 50 counts as enough; with a full board the price is then white but
// the dot stays off. Without a Game there is no cell to ask for, so the dot is off too.
void MainUI::RushBuyState() {
  UserDBManager* db = UserDBManager::Instance();
  Game* game = Game::instance;
  const int price = db->GetBuyCardMoneny();
  const bool affordable = db->gold >= price;
  const bool freeCell = game && !GameUtils::IsEmpty(game->GetNewCardKey());
  uiwidgets::SetActive(buyCardRedPoingt, affordable && freeCell);
  if (engine::Text* t = txtNewCardCost.get()) t->color = affordable ? engine::Color::White() : UIColors::PriceShort();
}

// The counter is capped before it reaches the bar because MyBar clamps only its fill, not its
// label: with a total of 10, a counter of 12 reads 10/10. The boxGet image uses the uncapped
// counter and the same threshold as ClickBox.
void MainUI::SetBoxBar() {
  int box = UserDBManager::Instance()->gameMainBox;
  if (MyBar* bar = barBox.get())
    bar->SetBar(static_cast<float>(std::min(box, DEFINE::GAME_MAIN_BOX_TOTAL)),
                static_cast<float>(DEFINE::GAME_MAIN_BOX_TOTAL));
  uiwidgets::SetActive(boxGet, box >= DEFINE::GAME_MAIN_BOX_TOTAL);
}

// Writes the value it is given, not the profile's gold, so the caller sets the pace of the count.
// The animator only keeps the pulse's time; OnUpdate turns its phase into the icon's scale.
void MainUI::RushFlyGold(int value) {
  if (engine::Text* t = txtGold.get()) t->text = MathUtils::GetSimpleMoney(value);
  if (engine::Animator* a = goldAin.get()) a->Play(kGoldPulseState, true);
}

// The two icons mean "off", hence the negated flags. Without a SoundManager they stay as they
// were.
void MainUI::RushGameSet() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  uiwidgets::SetActive(imgNoMusic, !sound->doMusic);
  uiwidgets::SetActive(imgNoShark, !sound->doShark);
}

// The node is touched only when its state differs, so repeated calls with the same value cost
// nothing.
void MainUI::ShowTaskRedBag(bool show) {
  engine::Image* dot = taskRedPoingt.get();
  if (dot && dot->node()->activeSelf() != show) dot->node()->SetActive(show);
}

void MainUI::onStartClick() {
  if (Game* game = Game::instance) game->RequestBattle();
  // The tutorial is given the button's node name, so renaming the node in the layout changes what
  // it receives as well as what FindWidgets looks for.
  if (BtnClick* b = btnStartGame.get()) TutorialManager::Instance()->CheckFinish(b->node()->name());
}

// Gold is tested before space, so a player short of both sees only the gold message. The price is
// read once, so the amount tested is the amount passed to BuyRandomCard. Afterwards SetNewCardCost
// asks for the price again, as a purchase may change it.
void MainUI::GetNewCard() {
  Game* game = Game::instance;
  if (!game) return;
  UserDBManager* db = UserDBManager::Instance();
  int price = db->GetBuyCardMoneny();
  if (db->gold < price) {
    game->ShowTips("金币不足");
  } else if (GameUtils::IsEmpty(game->GetNewCardKey())) {
    game->ShowTips("空位不足");
  } else {
    game->BuyRandomCard(price);
    SetNewCardCost();
  }
  if (BtnClick* b = btnGetNewCard.get()) TutorialManager::Instance()->CheckFinish(b->node()->name());
}

// Like the other screen openers below, this does nothing when there is no Game or the target
// screen's handle is empty.
void MainUI::ClickHero() {
  if (Game* game = Game::instance)
    if (HeroUpgradeUI* heroes = game->heroUpgradeUI.get()) heroes->ShowUI();
}

void MainUI::ClickTask() {
  if (Game* game = Game::instance)
    if (TaskUI* ui = game->taskUI.get()) ui->ShowUI();
}

void MainUI::ClickShop() {
  if (Game* game = Game::instance)
    if (ShopUI* ui = game->shopUI.get()) ui->ShowUI();
}

void MainUI::ClickGacha() {
  if (Game* game = Game::instance)
    if (GachaUI* ui = game->gachaUI.get()) ui->ShowUI();
}

void MainUI::ClickSigin() {
  if (Game* game = Game::instance)
    if (SiginUI* ui = game->SiginUI.get()) ui->ShowUI();
}

void MainUI::ClickBox() {
  Game* game = Game::instance;
  if (!game) return;
  if (UserDBManager::Instance()->gameMainBox < DEFINE::GAME_MAIN_BOX_TOTAL) {
    game->ShowTips("无法打开！");
    return;
  }
  // The reward re-tests the counter: a late or repeated reward must not open a second box.
  game->WatchVideo([] {
    Game* g = Game::instance;
    if (!g || UserDBManager::Instance()->gameMainBox < DEFINE::GAME_MAIN_BOX_TOTAL) return;
    g->GetMainBox();
    if (MainUI* ui = g->mainUI.get()) ui->SetBoxBar();
  });
}

void MainUI::ClickSet() {
  // A tap during the slide is ignored because the direction is read from the current scale: a
  // panel caught opening at 0.6 would be taken for an open one and closed.
  if (tweenerSet.IsPlaying()) return;
  engine::UIRect* panel = imgSetShow.get();
  engine::Scene* s = scene();
  if (!panel || !s) return;
  // The panel opens and closes by its Y scale: above 0.5 it counts as open and goes to 0,
  // otherwise it goes to 1.
  float target = panel->node()->localScale().y > 0.5f ? 0.0f : 1.0f;
  tweenerSet = s->System<engine::TweenSystem>().ScaleAxis(panel->node(), engine::Axis::Y, target, 0.3f);
}

void MainUI::SetGameMusic() {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetDoMusic(!sound->doMusic);
  RushGameSet();
}

void MainUI::SetGameShark() {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetDoShark(!sound->doShark);
  RushGameSet();
}

void MainUI::ChangeScene() {
  if (Game* game = Game::instance) game->ChangeScene();
}

void MainUI::OnUpdate(float /*dt*/) {
  // Gold arrives from many places and cells open or fill without telling this screen, so the
  // dot and the price colour are checked every frame; both are a few comparisons.
  RushBuyState();
  engine::Animator* a = goldAin.get();
  engine::Image* icon = goldIcon.get();
  if (!a || !icon || !a->IsInState(kGoldPulseState)) return;
  // The coin counter bumps as each coin lands.
  constexpr float kPi = 3.14159265f;
  // Half a sine wave takes the icon from its resting size up to 1.3 times at phase 0.5 and back. A
  // finished pulse is set to exactly 1, so no leftover from the last frame remains.
  float bump = a->IsFinished() ? 1.0f : 1.0f + 0.3f * std::sin(kPi * a->Phase());
  icon->node()->SetLocalScale(goldIconScale_ * bump);
}
