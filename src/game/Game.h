#pragma once
// The top-level controller: one component on the scene's "Game" node, reachable as
// Game::instance. It runs the five game states, holds the scene anchors and the screens, and
// owns the operations that tie the board, the cards, the units and the screens together.
// Owned by its node; instance is cleared when it goes.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleVerdict.h"
#include "config/DEFINE.h"
#include "core/EventMgr.h"
#include "core/StateMachine.h"
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "meta/GetBoxVo.h"
#include "profile/OrderedDic.h"
#include "ui/ScreenRegistry.h"

class Card;
class BasicSoldier;
class MainUI;
class ComposeUI;
class RewardUI;
class LuckUI;
class GoldFly;
class GoldFlyItem;
class SettlementUI;
class GetBoxUI;
class RewardNorUI;
class GameUI;
struct SiginVo;
class TaskUI;
class TaskUpdateItem;
class SiginUI;
class GachaUI;
class ShopUI;
class HeroUpgradeUI;
class OffLineUI;
class TutorialUI;

class Game : public StateMachine {
 public:
  inline static const std::string GAME_STATE_LOGO = "GAME_STATE_LOGO";
  inline static const std::string GAME_STATE_MAIN = "GAME_STATE_MAIN";
  inline static const std::string GAME_STATE_SHOP = "GAME_STATE_SHOP";
  inline static const std::string GAME_STATE_PLAYING = "GAME_STATE_PLAYING";
  inline static const std::string GAME_STATE_SETTLEMENT = "GAME_STATE_SETTLEMENT";

  // The tips shown when a purchase is refused.
  inline static const std::string kTipNoGold = "金币不足";
  inline static const std::string kTipNoCell = "空位不足";

  // Set by the start-up step, cleared when the controller is destroyed.
  inline static Game* instance = nullptr;

  // ---- scene anchors, found by their names under the Game node when it is created, and the
  // screens, looked up by class in the scene's screen registry
  engine::Handle<engine::Node> soldierParent_r, soldierParent_b;
  engine::Handle<engine::Node> bulletParent;
  engine::Handle<engine::Node> particleLayer;
  engine::Handle<engine::Node> particDelectCard;
  engine::Handle<engine::Node> geziSoldierBlue;
  engine::Handle<engine::Node> delectCard;
  engine::Handle<engine::Node> bossParent;
  ScreenRef<GameUI> gameUI{this};
  ScreenRef<MainUI> mainUI{this};
  ScreenRef<ComposeUI> composeUI{this};
  ScreenRef<RewardUI> rewardCardUI{this};
  ScreenRef<LuckUI> luckUI{this};
  ScreenRef<HeroUpgradeUI> heroUpgradeUI{this};
  ScreenRef<OffLineUI> offLineUI{this};
  ScreenRef<TutorialUI> tutorialUI{this};
  ScreenRef<SettlementUI> settlementUI{this};
  ScreenRef<GetBoxUI> getboxUI{this};
  ScreenRef<RewardNorUI> rewardNorUI{this};
  ScreenRef<TaskUI> taskUI{this};
  ScreenRef<ShopUI> shopUI{this};
  ScreenRef<::SiginUI> SiginUI{this};
  ScreenRef<GachaUI> gachaUI{this};
  std::string showModlePerfab = "UI/showModelCard";
  engine::Handle<engine::Node> goldShowUI;
  engine::Handle<engine::Node> topShowUI;

  // ---- run-time state
  OrderedDic<engine::Handle<Card>> dicSoldierBlueCard;  // the player's cells by card key, in child order
  std::vector<engine::Handle<Card>> bossCard;
  engine::Handle<engine::Node> yanhua;
  engine::Handle<engine::Node> currentScene;
  std::string currentSceneName;  // "" until the first board reset
  int battleGold = 0;
  int enemyTotal = 0;
  int playerTotal = 0;
  engine::Handle<engine::Node> currentGameLevel;
  std::string composeCardKey = DEFINE::STRING_EMPTY;
  std::vector<std::unique_ptr<GoldFly>> goldFlys;
  std::vector<std::string> showTaskUpdate;
  bool isGoldFlying = false;
  // Red-side model variants, in the order they are tried.
  std::vector<std::pair<std::string, std::string>> RedPath;
  int flyShowValue = 0;
  EventMgrNull VideoEvent;
  // The outcome of the current battle: set by the first GameOver, cleared by GameStart.
  BattleVerdict battleVerdict = BattleVerdict::Undecided;

  Game();
  ~Game() override;

  // ---- flow
  void InitManager();
  void InitGameUI();
  void GameOnInit();
  void GameStart();
  // Ends the battle (once: later calls, and calls outside a battle, return at once).
  void GameOver();
  void DoSettlement();
  void RushBattleInfo();
  // The start button: a battle needs an enemy line-up (a tip says so otherwise).
  void RequestBattle();
  // The battle display's back button: abandons an undecided battle (board rebuilt, back to
  // Main); a decided one goes to its settlement at once instead of waiting for the fireworks.
  void LeaveBattle();
  void ShowCurrentScene();
  void ChangeScene();
  void ChangeMainCamera();
  void ChangeMainCameraStart();
  void ChangeMainCameraFinish();
  void RushGoldDiamond();
  void PauseGame();
  void ResumeGame();
  // After `time` seconds of game time, runs action once (bound to this node).
  void Delay(float time, std::function<void()> action);
  void AddLevel(int level);
  void AddCoin(int coin);

  // ---- board
  void CheckUnlockCard();
  void ShowGezis();
  void HideGezis();
  std::string GetNewCardKey();
  void SetCardValue(const std::string& cardKey, const std::string& cardId);
  void RushCards();
  void OnCardClick(Card* card);
  void SetDelectCardPar(bool ac);
  void ShowJumpGold(engine::Vec3 pos, int gold);
  int GetEnmtyCardNum();
  // The player's cell of a card key, or nullptr.
  Card* GetCard(const std::string& cardKey) const;

  // ---- buying, merging, selling
  // Places one random buyable card on the first free open cell and records the purchase, as
  // one profile action; false (and nothing changed) when no cell is free or no card can be bought.
  bool GetRandomKeyRandomCard();
  // The purchase of the buy buttons: GetRandomKeyRandomCard and the price taken from the gold,
  // stored together. Charges only when a card was placed; the caller has checked the gold.
  bool BuyRandomCard(int price);
  void OnCardHeCheng(const std::string& cardKeyMove, const std::string& cardKeyWait);
  void ComposeCard(const std::string& lastId);
  void ShowComposeParticle();
  void OnCardDelect(const std::string& cardKeyMove);
  void NewCreatParticle(const std::string& id, engine::Vec3 pos);
  void ShowTips(const std::string& info);

  // ---- units and the enemy line-up
  void CreatEnemy();
  void ClearEnemy();
  BasicSoldier* CreatSoldierSingleton(const std::string& soldierId, engine::Vec3 pos, bool isBlue,
                                      engine::Node* parent);
  // The template path of a unit kind on a side (red units take their RedPath variant).
  std::string SoldierTemplatePath(const std::string& perfabPath, bool isBlue) const;
  void PlaySoldierAttack();
  // A shot of a ranged unit: a spent bullet of its kind is reused, else one is made.
  void CreatBulletSingleton(BasicSoldier* soldier);
  // Death banner over a fallen enemy hero or boss, and the camera shake.
  void OnEnemyHeroDead(BasicSoldier* soldier);

  // ---- heroes on the board (GameHeroes.cpp)
  bool IsHeroFight(const std::string& heroId) const;
  // Puts the hero on the first free open cell and saves; the cell key, or "empty" when none.
  std::string HeroFight(const std::string& heroId);
  // Takes the hero off the board and saves.
  void HeroFree(const std::string& heroId);
  std::string GetFightCardKey(const std::string& heroId) const;
  // Raises the hero a level (task event and save included) and refreshes the hero screen.
  void HeroUpgrade(const std::string& heroId);

  // ---- offline income (GameMeta.cpp)
  // Offers the offline income when it is due and the tutorial is over.
  void ShowOffLineUI();

  // ---- effects, coin flights and screen hooks
  void CreatParticle(const std::string& path, engine::Node* obj);
  void FlyGold(int money);
  void GoldItemFlyFinish(GoldFlyItem* flyItem);
  void SetFlyingTure();
  void SetFlyingFalse();
  void CheckTaskCanGet();
  void ShowLuckUI();
  void OnBuyCardAnimationFinish();

  // ---- rewards, boxes and adverts (src/meta, src/services)
  // The one entry for rewarded videos: eventNull runs once the video has earned its reward;
  // with no video ready nothing happens.
  void WatchVideo(EventMgrNull eventNull);
  // Draw a random soldier card (buyable at this level) or hero card, grant it value times and
  // return the line; nothing is granted (an empty line) when there is no card to draw. The
  // caller saves the record.
  GetBoxVo GetRandomSoliderBoxVo(int value);
  GetBoxVo GetRandomHeroBoxVo(int value);
  // Each opens a box as one whole action and presents it on the box screens.
  void ShowSelttleBoxFull();
  void GetMainBox();
  void OpenBox(const std::string& boxId);
  void ShowNorRewardUI(const GetBoxVoList& list);
  void NorRewardHide();
  // Lifts a widget above full-screen overlays, and back.
  void ShowHightLightBtn(engine::Node* go);
  void HideHightLightBtn(engine::Node* go);
  // ---- daily tasks, sign-in, gacha wheel and shop (src/meta)
  // Claims a finished task / grants gift 0, 1 or 2; each is one whole action.
  void GetTask(const std::string& taskId);
  void GetTaskGift(int type);
  // Offers a task for a progress notice; CheckUpdateTask shows the next one outside battle.
  void AddShowTaskUpdate(const std::string& id);
  void CheckUpdateTask();
  // The progress notice panel (found under the Game node on first use), or nullptr.
  TaskUpdateItem* taskUpdateItem();
  // The Main state's daily clock: remaining = taskRushTime - now before any refresh (negative
  // when the day was just refreshed); refreshes the open daily screens and their countdowns.
  void OnDailyClock(int64_t remaining);
  // Grants the current sign-in day (plain or doubled) as one whole action; false when the day
  // was already taken.
  bool GetSiginReward(bool isDouble);
  GetBoxVoList GetSiginRewardList(const SiginVo& siginVo, bool isDouble);
  // Chooses the wheel's target, grants it at once (one whole action) and starts the spin.
  void DoGacha();
  int GetGachaRandomIndex();
  // Grants one wheel slot and returns its reward lines; the pity counter follows.
  GetBoxVoList GetGacha(const std::string& id);
  // Pays out one shop purchase of RewardVo id for an offer of ShopType type; false when it was
  // refused (nothing granted or charged).
  bool GetShopReward(const std::string& id, const std::string& type);

  // Class names of the screens active in the scene (the "screens" dump).
  std::vector<std::string> ActiveScreenNames() const;
  // The daily screens' countdowns and the queued task notices (the "daily" dump).
  nlohmann::json DailyShown() const;
  // Texts of the jumping gold figures now on screen (the "jumpGold" dump).
  nlohmann::json JumpGoldShown() const;

  // Forgets everything process-wide the controller set up (a restart boots afresh).
  static void ResetStatics();

  std::string TypeName() const override { return "Game"; }

 protected:
  void OnRegister() override;
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void FindSceneNodes();
  void IndexCells();
  void InstallHooks();
  void RemoveHooks();
  void OnConfigLoaded();
  void EndBattle(BattleVerdict verdict);
  void CancelPendingSettlement();
  int settlementTimer_ = 0;  // the delayed settlement after a win, while pending
};
