// Game: the battle from the start button to the settlement — start, the counts on the battle
// display, shots, a fallen enemy hero's banner, the one verdict and the way out.
#include "battle/ActorManager.h"
#include "battle/BasicSoldier.h"
#include "battle/Bullet.h"
#include "battle/GameUI.h"
#include "battle/HeroDeadShow.h"
#include "config/GameDateManager.h"
#include "config/KeyNames.h"
#include "core/GameUtils.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/TimerSystem.h"
#include "game/CameraManager.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"
#include "ui/SoundManager.h"

namespace {
constexpr float kSettlementDelay = 1.1f;
constexpr const char* kDeadShowPath = "UI/deadShow";
constexpr const char* kTipNoLineUp = "No enemy to fight at this level";
}  // namespace

void Game::RequestBattle() {
  if (!currentGameLevel || bossCard.empty()) {
    // CreatEnemy has logged why there is no line-up.
    ShowTips(kTipNoLineUp);
    return;
  }
  SetState(GAME_STATE_PLAYING);
}

void Game::GameStart() {
  battleGold = 0;
  battleVerdict = BattleVerdict::Undecided;
  CancelPendingSettlement();
  ActorManager* actors = ActorManager::Instance();
  actors->OnGameStart();
  actors->SetAllSoldierState(BasicSoldier::SOLDIER_STATE_WATCH);
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlaySound(SoundKey::BattleStart);
    sound->StopBGM();
  }
  HideGezis();
  enemyTotal = actors->GetAliveNum(false);
  playerTotal = actors->GetAliveNum(true);
  RushBattleInfo();
  // Nobody dies in a battle with an empty side, so it would never end by itself: it ends now,
  // and an empty board loses.
  if (playerTotal == 0)
    EndBattle(BattleVerdict::Lost);
  else if (enemyTotal == 0)
    EndBattle(BattleVerdict::Won);
}

void Game::RushBattleInfo() {
  GameUI* ui = gameUI.get();
  if (!ui) return;
  ActorManager* actors = ActorManager::Instance();
  ui->RushInfo(battleGold, actors->GetAliveNum(true), playerTotal, actors->GetAliveNum(false), enemyTotal);
}

void Game::GameOver() {
  // The first end decides; a later death animation, or one finishing after the battle was
  // left, changes nothing. Both sides falling together is a win.
  if (battleVerdict != BattleVerdict::Undecided || !IsState(GAME_STATE_PLAYING)) return;
  EndBattle(ActorManager::Instance()->GetAliveNum(false) == 0 ? BattleVerdict::Won : BattleVerdict::Lost);
}

void Game::EndBattle(BattleVerdict verdict) {
  battleVerdict = verdict;
  // Units already dying stay dying (BasicSoldier::SetState).
  ActorManager::Instance()->SetAllSoldierState(BasicSoldier::SOLDIER_STATE_WIN);
  if (verdict == BattleVerdict::Lost) {
    DoSettlement();
  } else {
    if (yanhua) yanhua->SetActive(true);
    engine::Handle<Game> self = handle<Game>();
    if (scene())
      settlementTimer_ = scene()->System<engine::TimerSystem>().Delay(node(), kSettlementDelay, [self] {
        if (Game* g = self.get()) {
          g->settlementTimer_ = 0;
          g->DoSettlement();
        }
      });
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();
}

void Game::DoSettlement() {
  // Only a battle under way goes to its settlement.
  if (!IsState(GAME_STATE_PLAYING) || battleVerdict == BattleVerdict::Undecided) return;
  SetState(GAME_STATE_SETTLEMENT);
}

void Game::CancelPendingSettlement() {
  if (settlementTimer_ && scene()) scene()->System<engine::TimerSystem>().Cancel(settlementTimer_);
  settlementTimer_ = 0;
}

void Game::LeaveBattle() {
  if (!IsState(GAME_STATE_PLAYING)) return;
  if (battleVerdict != BattleVerdict::Undecided) {
    // The battle is over already: its settlement comes now, once, instead of after the wait.
    CancelPendingSettlement();
    DoSettlement();
    return;
  }
  UserDBManager::Instance()->OnGameFinish();
  GameOnInit();
  SetState(GAME_STATE_MAIN);
}

void Game::CreatBulletSingleton(BasicSoldier* soldier) {
  if (!soldier || !soldier->soldierVo || GameUtils::IsEmpty(soldier->soldierVo->bullet) || !scene()) return;
  GameDateManager* date = GameDateManager::Instance();
  auto kind = date ? date->GetBulletVo(soldier->soldierVo->bullet) : nullptr;
  if (!kind) return;  // the look-up has logged the missing kind: nothing is fired
  Bullet* bullet = ActorManager::Instance()->TakeBullet(kind->id);
  if (!bullet) {
    engine::Node* parent = bulletParent ? bulletParent.get() : node();
    engine::Node* made = engine::Resources::Instantiate(kind->perfab_path, parent);
    if (!made) return;  // the loader has named the missing template
    bullet = made->AddComponent<Bullet>();
  }
  if (!bullet->InitBullet(soldier)) bullet->node()->SetActive(false);
}

void Game::OnEnemyHeroDead(BasicSoldier* soldier) {
  if (!soldier || !scene()) return;
  engine::Node* banner = engine::Resources::Instantiate(kDeadShowPath, *scene());
  if (banner) {
    HeroDeadShow* show = banner->GetComponent<HeroDeadShow>();
    if (!show) show = banner->AddComponent<HeroDeadShow>();
    show->InitPos(soldier->node());
    if (engine::Node* layer = goldShowUI.get()) banner->SetParent(layer, true);
  }
  if (CameraManager* cam = CameraManager::Instance()) cam->SharkCamera();
}
