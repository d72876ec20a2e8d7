#pragma once
// A player who never tires: looks at the screen (the state, the screens shown, the board, the
// gold and the price), decides as a sensible player would and acts only through taps and
// drags on the widgets and cells. Driven once per frame by the headless runner or the window;
// owned by whoever runs it, and it holds no pointer into the scene between frames.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay/BotInput.h"
#include "engine/platform/Clock.h"

namespace engine {
class Scene;
}

namespace mbapp {

// A career on the manual clock starts on a fixed morning, so a seed replays exactly; a manual
// clock already set is left as it is.
inline void StartCareerClock() {
  if (!engine::Clock::IsManual()) engine::Clock::SetManual(engine::Clock::FromCivil(2026, 3, 2, 9), 0);
}

// One battle as the bot saw it; the balance report is built from these.
struct BattleRecord {
  int level = 0;
  int attempt = 0;  // 1 for the first try at the level
  bool won = false;
  double battleSeconds = 0;  // game time from the start button to the settlement
  double idleSeconds = 0;    // game time spent only waiting for income before this battle
  int gold = 0;              // gold when the battle started
  std::string bestCard;      // the strongest card on the board
  int bestLevel = 0;
  std::string board;  // "dao_3 x2, gong_1"
};

class AutoplayBot {
 public:
  struct Options {
    int targetLevel = 10;                // done once the game level reaches it
    int maxTriesPerLevel = 40;           // then the career is stuck
    double maxBattleSeconds = 300;       // a battle longer than this is left through the back button
    double maxIdleSeconds = 4 * 3600.0;  // waiting for income before one battle, at most
  };
  AutoplayBot(Options options, std::function<void(const BattleRecord&)> onBattle);

  // Plays this frame's input and decides the next move. `dt` is the frame about to be stepped.
  void Update(engine::Scene& scene, float dt);
  // True while the bot only waits for idle income: the runner may step longer frames then.
  bool idling() const { return idling_; }
  bool finished() const { return finished_; }
  // True while a queued tap, drag or wait is still being played.
  bool busy() const { return input_.busy(); }
  bool reachedTarget() const { return reached_; }
  const std::string& stopReason() const { return stopReason_; }
  int battles() const { return battles_; }
  double idleSecondsTotal() const { return idleTotal_; }

  // How each pop-up screen is closed: its buttons in the order a player tries them (the reward
  // first, with a video where offered). A screen that does not close moves on to the next.
  // Screens the table does not name get the common buttons.
  static const std::vector<std::string>& ButtonsFor(const std::string& screen);
  // False for a button of the screen (its path in the scene ending in "/") that would only be
  // refused now: a gift already taken or not yet reached.
  static bool WorthPressing(engine::Scene& scene, const std::string& screenPath, const std::string& screen,
                            const std::string& button);

  // What a player does on the main screen before a battle, besides the board: a button that
  // opens a screen (whose buttons ButtonsFor gives), when `sign` is shown if one is named,
  // once a game day or once a level.
  struct Chore {
    std::string button, sign;
    bool daily = false;
  };
  static const std::vector<Chore>& Chores();

 private:
  struct Cell {
    std::string key, card;
    int level = 0;
    bool soldier = false;
    bool canMerge = false;  // the card has a next one in its chain
    double power = 0;
  };
  void Observe();
  bool HasFreeCell() const;  // an open cell without a card, as last observed
  bool HandlePopup(engine::Scene& scene, float dt);
  void PlayMain(engine::Scene& scene);
  bool TryMerge(engine::Scene& scene);
  bool TryBuy(engine::Scene& scene);
  // Sells the weakest soldier card when it is no better than `maxLevel`.
  bool TrySellWeakest(engine::Scene& scene, int maxLevel);
  bool TryChore(engine::Scene& scene);
  bool TryHeroes(engine::Scene& scene);
  bool HandleHeroScreen(engine::Scene& scene);
  std::string HeroLook(bool* idleHero) const;
  bool TryTutorial(engine::Scene& scene);
  void StartBattle(engine::Scene& scene);
  void FinishBattle();
  void Stop(const std::string& why, bool reached);
  int MaxBuyableLevel() const;
  double BoardPower() const;
  std::string BoardSummary(std::string* best, int* bestLevel) const;

  Options options_;
  std::function<void(const BattleRecord&)> onBattle_;
  BotInput input_;

  // What the bot sees this frame.
  std::string state_;
  std::vector<std::string> popups_;
  std::vector<Cell> cells_;
  int gold_ = 0, price_ = 0, level_ = 0;

  // Where it is in its career.
  bool idling_ = false, finished_ = false, reached_ = false;
  std::string stopReason_;
  bool inBattle_ = false;
  bool lostLast_ = false, battleRequested_ = false;
  double retryPower_ = 0;  // after a loss, the board's power to reach before the next try
  int refusedStarts_ = 0;
  int attempt_ = 0, attemptLevel_ = 0, battles_ = 0;
  double battleTime_ = 0, idleBeforeBattle_ = 0, idleTotal_ = 0;
  BattleRecord pending_;
  // Pop-up handling: which screen is being closed and how many of its buttons were tried.
  std::string popup_;
  size_t popupTry_ = 0;
  int popupTaps_ = 0;
  double popupSeconds_ = 0;
  std::map<std::string, int> opened_;  // shown pop-ups by the order they opened in
  int openSerial_ = 0;
  std::map<std::string, int64_t> choreDone_;  // chore button: the day or level it was last done
  std::map<std::string, int> tutorialTaps_;   // tutorial step: taps on the widget it lifted
  std::string heroesSeen_;                    // the heroes as they were when the hero screen last closed
  std::map<std::string, int> heroTaps_;       // this visit of the hero screen: presses per row button
  int popupScrolls_ = 0;                      // strokes over the current screen's list
  std::string lastMerge_, blockedBoard_;
  int sameMerge_ = 0;
};

}  // namespace mbapp
