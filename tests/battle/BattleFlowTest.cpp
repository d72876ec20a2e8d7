// Whole battles through the start button on the booted game, checked on the profile, the
// sounds and the screens: a win, a loss, both sides falling together, an empty board, back
// during the fireworks, pause and continue, a boss's fall, and hero skills by hand and by
// themselves.
#include "battle/BattleFixture.h"
#include "battle/GameUI.h"
#include "battle/HeroDeadShow.h"
#include "config/KeyCodes.h"
#include "config/KeyNames.h"
#include "core/MathUtils.h"
#include "game/CameraManager.h"
#include "profile/UserDBManager.h"
#include "ui/BtnHeroItem.h"
#include "ui/HeroInfoItem.h"
#include "ui/MyBar.h"
#include "ui/SoundManager.h"

namespace battletest {
namespace {

// Plays battles from the start button to their verdict and checks what they leave in the profile,
// the sounds and the screens. A test fills the board or picks a level, notes the values it will
// compare, starts the battle and steps frames until a condition holds or its time runs out.
// Several decide the battle at once by setting hit points to 0 instead of waiting for the
// fighting. Settlements are counted by their success and fail sounds together, so one entered
// twice is noticed even when the verdict is right.
class BattleFlowTest : public BattleTest {
 protected:
  // The level's line-up, rebuilt as a console "level" command and a board rebuild leave it.
  void GoToLevel(int level) {
    // The argument is the level to go to, not an increment: a test that asks for 30 finds 30 in
    // the profile. It has to be set before GameOnInit, which builds the line-up for the current
    // level.
    G().AddLevel(level);
    G().GameOnInit();
    QuietIncome();
  }
  // Returned by value, so a caller loops over a snapshot that stays valid if the enemy list
  // changes meanwhile.
  std::vector<BasicSoldier*> Reds() { return Actors().enemyList; }
  int SettlementsEntered() { return audio->CountSounds(SoundKey::Success) + audio->CountSounds(SoundKey::Fail); }
};

TEST_F(BattleFlowTest, AStrongBoardWinsLevelOneAfterTheFireworksAndEarnsTheKillGold) {
  Place({{"gezi_3", "dao_5"}, {"gezi_10", "gong_4"}});
  QuietIncome();
  int killGold = 0;
  // The expected gold is added up from the configuration while the whole line-up still stands. A
  // win means every red unit fell, so the battle must pay exactly this sum.
  for (BasicSoldier* red : Reds()) killGold += red->soldierVo->add_gold;
  ASSERT_GT(killGold, 0);
  const int gold = Profile().gold;
  StartBattle();
  EXPECT_FALSE(G().geziSoldierBlue->activeSelf()) << "the board's cells hide during the battle";
  bool fireworks = false;
  ASSERT_TRUE(PlayUntil(
      [&] {
        // The fireworks node may be active on some frames only, so the flag latches: once seen
        // active it stays true. PlayUntil evaluates this before each frame it steps.
        fireworks = fireworks || G().yanhua->activeSelf();
        return Settled();
      },
      60));
  EXPECT_TRUE(fireworks);
  EXPECT_EQ(G().battleVerdict, BattleVerdict::Won);
  EXPECT_EQ(G().battleGold, killGold);
  EXPECT_EQ(G().gameUI->txtGold->text, MathUtils::GetSimpleMoney(killGold)) << "the last kill's gold shows too";
  EXPECT_EQ(Profile().gold, gold + killGold);
  EXPECT_EQ(Profile().gameLevel, 2);
  EXPECT_EQ(Profile().settlementBox, 10);
  EXPECT_EQ(audio->CountSounds(SoundKey::Success), 1);
  // The next level's line-up is looked for only after the return to the main state, with two
  // frames for the change to take effect.
  G().SetState(Game::GAME_STATE_MAIN);  // the settlement's way back
  Frames(2);
  EXPECT_EQ(G().currentGameLevel->name(), "level_2");
  EXPECT_TRUE(G().geziSoldierBlue->activeSelf());
}

TEST_F(BattleFlowTest, AHopelessLevelIsLostAndSettledAsSoonAsTheLastUnitFalls) {
  GoToLevel(30);
  const int gold = Profile().gold;
  StartBattle();
  ASSERT_TRUE(PlayUntil([&] { return Settled(); }, 90));
  EXPECT_EQ(G().battleVerdict, BattleVerdict::Lost);
  EXPECT_EQ(Actors().GetAliveNum(true), 0);
  EXPECT_GT(Actors().GetAliveNum(false), 0);
  EXPECT_EQ(Profile().gameLevel, 30);
  EXPECT_EQ(Profile().settlementBox, 0);
  // A loss keeps the gold of the kills made before it; only the level and the settlement box stay
  // as they were.
  EXPECT_EQ(Profile().gold, gold + G().battleGold);
  EXPECT_EQ(audio->CountSounds(SoundKey::Fail), 1);
  EXPECT_FALSE(G().yanhua->activeSelf());
}

TEST_F(BattleFlowTest, BothSidesFallingTogetherIsAWinPaidOnce) {
  StartBattle();
  // Both lists are brought to 0 before any frame runs, so neither side is seen to be wiped out
  // first.
  for (BasicSoldier* u : Actors().playerList) u->SetHp(0);
  for (BasicSoldier* u : Actors().enemyList) u->SetHp(0);
  ASSERT_TRUE(PlayUntil([&] { return Settled(); }, 5));
  EXPECT_EQ(G().battleVerdict, BattleVerdict::Won);
  Wait(3);  // later death animations end too: nothing more happens
  EXPECT_EQ(Profile().gameLevel, 2);
  EXPECT_EQ(SettlementsEntered(), 1);
}

TEST_F(BattleFlowTest, ABattleWithoutAPlayerUnitIsLostAtOnce) {
  Place({{"gezi_3", DEFINE::STRING_EMPTY}});
  // A plain click instead of StartBattle, which asserts the playing state; here the battle has
  // already been settled by the time the click returns.
  Click("btnStartGame");
  EXPECT_EQ(G().playerTotal, 0);
  EXPECT_TRUE(Settled()) << "the battle ended in the frame it began";
  EXPECT_EQ(G().battleVerdict, BattleVerdict::Lost);
  EXPECT_EQ(Profile().gameLevel, 1);
  EXPECT_EQ(G().gameUI->playerBar->imgBar->fillAmount, 0) << "0 of 0 is an empty bar";
}

TEST_F(BattleFlowTest, BackDuringTheFireworksSettlesAtOnceAndPaysOnce) {
  StartBattle();
  for (BasicSoldier* u : Actors().enemyList) u->SetHp(0);
  ASSERT_TRUE(PlayUntil([&] { return G().yanhua->activeSelf(); }, 5));
  // Guards the premise: the back button has to be pressed in the gap between the win and its
  // settlement, or the test would show nothing about cancelling the delay.
  ASSERT_FALSE(Settled());
  Click("btnBack");
  EXPECT_TRUE(Settled());
  Wait(3);  // the cancelled delay never comes back
  EXPECT_EQ(Profile().gameLevel, 2);
  EXPECT_EQ(Profile().settlementBox, 10);
  EXPECT_EQ(SettlementsEntered(), 1);
  G().SetState(Game::GAME_STATE_MAIN);
  // Waits again after leaving the settlement, since a leftover delay could also fire from the main
  // state and settle or pay a second time.
  Wait(3);
  EXPECT_TRUE(G().IsState(Game::GAME_STATE_MAIN));
  EXPECT_EQ(Profile().gameLevel, 2);
  EXPECT_EQ(SettlementsEntered(), 1);
}

TEST_F(BattleFlowTest, BackInAnUndecidedBattleLeavesWithoutASettlement) {
  StartBattle();
  Wait(0.5f);
  Click("btnBack");
  Frames(1);
  EXPECT_TRUE(G().IsState(Game::GAME_STATE_MAIN));
  EXPECT_EQ(SettlementsEntered(), 0);
  EXPECT_EQ(Profile().gameLevel, 1);
  EXPECT_EQ(Actors().GetAliveNum(false), 1) << "a fresh line-up: level one's single shield squad";
}

TEST_F(BattleFlowTest, PauseFreezesTheUnitsAndContinueLetsThemFinish) {
  StartBattle();
  Wait(0.5f);
  Click("btnPause");
  ASSERT_TRUE(G().gameUI->imgPause->activeSelf());
  // Units are stored with the places they had once the pause began, so the later comparison
  // measures movement during the pause alone.
  std::vector<std::pair<BasicSoldier*, engine::Vec3>> at;
  for (BasicSoldier* u : Actors().playerList) at.emplace_back(u, u->node()->position());
  for (BasicSoldier* u : Actors().enemyList) at.emplace_back(u, u->node()->position());
  Wait(3);
  for (auto& [u, p] : at) {
    EXPECT_TRUE(u->IsPause());
    EXPECT_LT(engine::Distance(u->node()->position(), p), 1e-3f) << "nobody walks while paused";
  }
  EXPECT_FALSE(Settled());
  Click("btnGoon");
  EXPECT_FALSE(G().gameUI->imgPause->activeSelf());
  for (auto& [u, p] : at) EXPECT_FALSE(u->IsPause());
  EXPECT_TRUE(PlayUntil([&] { return Settled(); }, 60));
}

TEST_F(BattleFlowTest, ABossFallsWithItsBannerAndAShake) {
  GoToLevel(10);
  BasicSoldier* boss = nullptr;
  // Found before the battle starts, while the line-up is complete. Should a level hold several
  // bosses, the last one in the list is used.
  for (BasicSoldier* u : Reds())
    if (u->soldierVo->type == SoldierType::Boss) boss = u;
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(boss->heroInfoItem) << "a boss has its bar";
  StartBattle();
  // The camera has to be at rest before its position is taken, or its own travel at the start of a
  // battle would pass for the shake.
  Wait(CameraSettle());
  engine::Node& cam = *CameraManager::Instance()->myCamera->node();
  const engine::Vec3 still = cam.position();
  boss->SetHp(0);
  Frames(1);
  HeroDeadShow* banner = G().goldShowUI->GetComponentInChildren<HeroDeadShow>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->node()->name(), "deadShow");
  Frames(5);
  EXPECT_GT(engine::Distance(cam.position(), still), 1e-3f) << "the camera shakes";
  Wait(HeroDeadShow::kShowSeconds + 0.2f);
  EXPECT_EQ(G().goldShowUI->GetComponentInChildren<HeroDeadShow>(), nullptr) << "the banner goes by itself";
  // The camera must come back to the very place it had, so a shake leaves no lasting offset.
  EXPECT_NEAR(engine::Distance(cam.position(), still), 0, 1e-3f);
  EXPECT_FALSE(boss->heroInfoItem) << "its bar went back when it had fallen";
}

TEST_F(BattleFlowTest, AHerosSkillGoesOffByItsButtonInManualModeAndByItselfInAutomaticMode) {
  // SetAutoSkill flips the setting rather than turning it on, hence the test beforehand: calling
  // it while already in manual mode would switch to automatic.
  if (Profile().autoSkill) Profile().SetAutoSkill();
  Place({{"gezi_3", "hero_knight"}, {"gezi_10", "dun_6"}});
  GoToLevel(12);  // enough enemies to keep the battle going
  StartBattle();
  GameUI& ui = *G().gameUI.get();
  // Two cards stand on the board but only the hero's has a button; the shield squad gets none.
  ASSERT_EQ(ui.btnHeroItem.size(), 1u);
  EXPECT_TRUE(ui.heroSkillShow->activeSelf());
  EXPECT_TRUE(ui.btnSkillDo->node()->activeSelf()) << "the switch shows manual mode";
  BtnHeroItem& button = *ui.btnHeroItem[0].get();
  BasicSoldier* hero = button.soldier.get();
  ASSERT_NE(hero, nullptr);
  // Both conditions are needed. The button shows as soon as the skill is ready, but a press with
  // the target out of reach would not use it.
  ASSERT_TRUE(PlayUntil([&] { return button.node()->activeSelf() && hero->InSkillRange(); }, 30));
  Click(button.btn.get());
  EXPECT_FALSE(hero->SkillCdFinish()) << "the press used the skill";
  EXPECT_FALSE(button.node()->activeSelf());

  Click("btnSkillDo");  // to automatic
  EXPECT_TRUE(Profile().autoSkill);
  EXPECT_TRUE(ui.btnSkillAuto->node()->activeSelf());
  // The cooldown runs out again (sooner than the battle would wait for it).
  ASSERT_GT(hero->hp, 0);
  // Filling the counter up to the whole cooldown makes the skill ready now. Using it starts the
  // counter over, so an unfinished cooldown in the next check means the skill went off.
  hero->skill_run = static_cast<float>(hero->skillVo->attack_cd);
  EXPECT_TRUE(PlayUntil([&] { return !hero->SkillCdFinish(); }, 3)) << "used without a press";
  EXPECT_FALSE(button.node()->activeSelf()) << "no button in automatic mode";
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

TEST_F(BattleFlowTest, WithoutALineUpTheBattleDoesNotStartAndATipSaysWhy) {
  // The configuration reader refuses a file without line-ups; a line-up that could not be made
  // leaves the field empty the same way.
  G().ClearEnemy();
  // Clicked directly because StartBattle would fail on its own assertion: the game is expected to
  // stay in the main state.
  Click("btnStartGame");
  Frames(2);
  EXPECT_TRUE(G().IsState(Game::GAME_STATE_MAIN));
  ASSERT_FALSE(Tips().empty());
  EXPECT_EQ(Tips().back(), "No enemy to fight at this level");
}

// The tutorial's path: the starting card merged with the first one bought fights level 1.
TEST_F(BattleFlowTest, TheTutorialsMergedCardWinsLevelOne) {
  Place({{"gezi_3", "dao_2"}});
  StartBattle();
  // The battle is fought out with no hit points touched, so this fails if the balance of the early
  // cards or of level 1 shifts too far.
  ASSERT_TRUE(PlayUntil([&] { return Settled(); }, 60));
  EXPECT_EQ(G().battleVerdict, BattleVerdict::Won);
}

}  // namespace
}  // namespace battletest
