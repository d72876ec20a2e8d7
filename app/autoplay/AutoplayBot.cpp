#include "app/autoplay/AutoplayBot.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "board/Card.h"
#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "meta/TutorialUI.h"
#include "profile/UserDBManager.h"
#include "ui/FindWidget.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenRegistry.h"

namespace mbapp {

namespace {

constexpr float kSettleTap = 0.6f;      // a button's press animation and the screen it opens
constexpr float kSettleBuy = 1.0f;      // the new card flies onto its cell
constexpr float kSettleMerge = 1.0f;    // the merge burst, and the compose screen if it comes
constexpr float kIdleStep = 1.0f;       // how long the bot waits before looking at its gold again
constexpr double kStuckOnScreen = 120;  // seconds on one pop-up that will not close

// Screens that are the game's frame rather than pop-ups to close.
// The tutorial's pointer stands over the board while the player does what it shows.
bool IsBaseScreen(const std::string& name) {
  return name == "MainUI" || name == "GameUI" || name == "TipsUI" || name == "TutorialUI";
}

// A screen's node: screens register by class, and a screen inside another may have a node
// name of its own ("boxRewardUI").
engine::Node* ScreenNode(engine::Scene& scene, const std::string& typeName) {
  auto* registry = scene.FindSystem<ScreenRegistry>();
  ScreenBase* screen = registry ? registry->Find(typeName) : nullptr;
  return screen ? screen->node() : nullptr;
}

}  // namespace

const std::vector<std::string>& AutoplayBot::ButtonsFor(const std::string& screen) {
  static const std::map<std::string, std::vector<std::string>> table = {
      {"SettlementUI", {"btnGetDouble", "btnGetNor", "btnClose"}},
      {"GetBoxUI", {"btnGet", "btnClose"}},
      {"ShowBoxRewardUI", {"goOn"}},  // each card of the box in turn
      {"RewardNorUI", {"btnGet", "btnClose"}},
      {"RewardUI", {"btnClose"}},
      {"LuckUI", {"btnClose"}},
      {"ComposeUI", {"btnClode"}},
      {"VideoAdUI", {}},  // a rewarded video is watched to its end
      {"SiginUI", {"btnGetDouble", "btnGetNor", "btnClose"}},
      {"GachaUI", {"btnDoGacha", "btnGetVideo", "btnClose"}},
      {"TaskUI", {"btnGet", "btnGift1", "btnGift2", "btnGift3", "btnClose"}},
      {"ShopUI", {"btnClose"}},
      {"OffLineUI", {"btnDouble", "btnGet"}},  // the income of the time away, doubled by a video
  };
  static const std::vector<std::string> common = {"btnGetDouble", "btnGet", "btnGetNor", "btnClose", "btnClode"};
  auto it = table.find(screen);
  return it == table.end() ? common : it->second;
}

const std::vector<AutoplayBot::Chore>& AutoplayBot::Chores() {
  static const std::vector<Chore> chores = {
      {"MainUI/btnSigin", "", true},               // the day's sign-in gift
      {"MainUI/btnGacha", "", true},               // the free spin of the day
      {"MainUI/btnTask", "taskRedPoingt", false},  // finished tasks and gifts to claim
      {"MainUI/btnBox", "boxGet", false},          // the main box, once its bar is full
  };
  return chores;
}

AutoplayBot::AutoplayBot(Options options, std::function<void(const BattleRecord&)> onBattle)
    : options_(options), onBattle_(std::move(onBattle)) {}

void AutoplayBot::Update(engine::Scene& scene, float dt) {
  if (finished_) return;
  Game* game = Game::instance;
  UserDBManager* db = UserDBManager::Instance();
  if (!game || !db) return;  // still starting
  state_ = game->GetCurrentStateName();
  level_ = db->gameLevel;

  if (battleRequested_ && state_ == Game::GAME_STATE_PLAYING) {
    battleRequested_ = false;
    inBattle_ = true;
  }
  if (inBattle_) {
    if (state_ == Game::GAME_STATE_PLAYING) {
      battleTime_ += dt;
      if (battleTime_ > options_.maxBattleSeconds && !input_.busy())
        input_.QueueTap(scene, "GameUI/btnBack", kSettleTap);
    } else {
      FinishBattle();
    }
  }
  if (idling_) {
    idleBeforeBattle_ += dt;
    idleTotal_ += dt;
  }
  if (input_.busy()) {
    input_.Play(scene, dt);
    return;
  }
  idling_ = false;
  if (battleRequested_) {
    // The start button was pressed but no battle began (a tip said why): look again.
    battleRequested_ = false;
    if (++refusedStarts_ > 5) return Stop("the start button does not start a battle", false);
  }
  if (level_ >= options_.targetLevel && state_ == Game::GAME_STATE_MAIN && !inBattle_)
    return Stop("reached level " + std::to_string(level_), true);

  Observe(scene);
  if (TryTutorial(scene)) return;
  if (HandlePopup(scene, dt)) return;
  if (state_ == Game::GAME_STATE_MAIN && !inBattle_) PlayMain(scene);
}

void AutoplayBot::Observe(engine::Scene& scene) {
  (void)scene;
  Game* game = Game::instance;
  UserDBManager* db = UserDBManager::Instance();
  GameDateManager* config = GameDateManager::Instance();
  gold_ = db->gold;
  price_ = db->GetBuyCardMoneny();
  popups_.clear();
  for (const auto& name : game->ActiveScreenNames())
    if (!IsBaseScreen(name)) popups_.push_back(name);
  cells_.clear();
  for (const auto& [key, handle] : game->dicSoldierBlueCard) {
    Card* c = handle.get();
    if (!c || c->locked) continue;
    Cell cell;
    cell.key = key;
    cell.card = c->cardId;
    cell.soldier = c->isSoldier;
    if (!GameUtils::IsEmpty(cell.card) && config) {
      if (auto vo = config->GetCardVo(cell.card)) {
        cell.level = vo->level;
        // Merging is open only from the level the card allows it at, as the board itself checks.
        cell.canMerge = !GameUtils::IsEmpty(vo->next_id) && config->CardCanUpgrade(*vo, db->gameLevel);
      }
    }
    cells_.push_back(std::move(cell));
  }
}

bool AutoplayBot::HandlePopup(engine::Scene& scene, float dt) {
  // The screen opened last is the one on top; of two opened together, the one inside the
  // other (a box's reveal within the box screen).
  bool fresh = false;
  for (const auto& name : popups_)
    if (!opened_.count(name)) {
      opened_[name] = openSerial_ + 1;
      fresh = true;
    }
  if (fresh) ++openSerial_;
  for (auto it = opened_.begin(); it != opened_.end();)
    it = std::find(popups_.begin(), popups_.end(), it->first) == popups_.end() ? opened_.erase(it) : std::next(it);
  if (popups_.empty()) {
    popup_.clear();
    popupSeconds_ = 0;
    return false;
  }
  std::string top = popups_.front();
  auto depth = [&](const std::string& name) {
    int d = 0;
    for (engine::Node* n = ScreenNode(scene, name); n; n = n->parent()) ++d;
    return d;
  };
  for (const auto& name : popups_)
    if (opened_[name] > opened_[top] || (opened_[name] == opened_[top] && depth(name) > depth(top))) top = name;
  if (top != popup_) {
    popup_ = top;
    popupTry_ = 0;
    popupTaps_ = 0;
    popupSeconds_ = 0;
  }
  popupSeconds_ += dt;
  if (popupSeconds_ > kStuckOnScreen) {
    Stop("the screen " + top + " does not close", false);
    return true;
  }
  const auto& buttons = ButtonsFor(top);
  engine::Node* screen = ScreenNode(scene, top);
  const std::string path = screen ? screen->name() + "/" : top + "/";
  while (popupTry_ < buttons.size()) {
    // A button pressed twice without closing its screen (no video to watch, a box that
    // is still opening) gives way to the next one.
    if (popupTaps_ < 2 && input_.QueueTap(scene, path + buttons[popupTry_], kSettleTap)) {
      ++popupTaps_;
      popupSeconds_ += kSettleTap;
      return true;
    }
    ++popupTry_;
    popupTaps_ = 0;
  }
  // Nothing to press yet (the buttons come after the screen's animation, a video plays).
  popupTry_ = 0;
  input_.QueueWait(0.25f);
  popupSeconds_ += 0.25;
  return true;
}

void AutoplayBot::PlayMain(engine::Scene& scene) {
  if (TryChore(scene) || TryMerge(scene) || TryBuy(scene)) return;
  bool full = std::none_of(cells_.begin(), cells_.end(), [](const Cell& c) { return GameUtils::IsEmpty(c.card); });
  if (full && gold_ >= price_ && TrySellWeakest(scene)) return;
  if (lostLast_ && !boughtSinceLoss_ && idleBeforeBattle_ < options_.maxIdleSeconds) {
    // Beaten: wait for the cells' income until another card can be bought.
    bool canImprove = !full || std::any_of(cells_.begin(), cells_.end(),
                                           [&](const Cell& c) { return c.soldier && c.level <= MaxBuyableLevel(); });
    if (canImprove) {
      idling_ = true;
      input_.QueueWait(kIdleStep);
      return;
    }
  }
  StartBattle(scene);
}

int AutoplayBot::MaxBuyableLevel() const {
  GameDateManager* config = GameDateManager::Instance();
  int best = 0;
  if (!config) return best;
  for (const auto& id : UserDBManager::Instance()->CanBuySoldierCardList())
    if (auto vo = config->GetCardVo(id)) best = std::max(best, vo->level);
  return best;
}

bool AutoplayBot::TryTutorial(engine::Scene& scene) {
  // As a person follows the pointer: while the tutorial darkens the screen around one widget,
  // that widget is the only thing to press. A step its widget does not finish is left alone
  // after a few taps, and the darkening lets nothing else through, so the bot then stops as
  // stuck rather than tapping for ever.
  TutorialUI* ui = Game::instance->tutorialUI.get();
  if (!ui || !ui->IsShown() || !uiwidgets::IsShown(ui->imgBgk)) return false;
  engine::Node* lifted = ui->hightLightBtn.get();
  if (!lifted || ++tutorialTaps_[ui->tutorialId] > 5) return false;
  if (lifted->name() == "btnStartGame" && state_ == Game::GAME_STATE_MAIN && !inBattle_) {
    StartBattle(scene);  // the battle it points at is on record like any other
    return true;
  }
  return input_.QueueTap(scene, *lifted, kSettleTap);
}

bool AutoplayBot::TryChore(engine::Scene& scene) {
  const int64_t today = engine::Clock::LocalSeconds() / engine::Clock::kSecondsPerDay;
  for (const Chore& c : Chores()) {
    const int64_t now = c.daily ? today : level_;
    auto done = choreDone_.find(c.button);
    if (done != choreDone_.end() && done->second == now) continue;
    if (!c.sign.empty() && !BotInput::PointOf(scene, c.sign)) continue;
    if (!BotInput::PointOf(scene, c.button)) continue;  // a feature this game does not show yet
    choreDone_[c.button] = now;
    return input_.QueueTap(scene, c.button, kSettleTap);
  }
  return false;
}

bool AutoplayBot::TryMerge(engine::Scene& scene) {
  // The strongest pair first: one bigger card beats two small ones.
  const Cell* from = nullptr;
  const Cell* to = nullptr;
  for (size_t i = 0; i < cells_.size(); ++i) {
    const Cell& a = cells_[i];
    if (GameUtils::IsEmpty(a.card) || !a.canMerge) continue;
    for (size_t j = i + 1; j < cells_.size(); ++j) {
      const Cell& b = cells_[j];
      if (b.card != a.card) continue;
      if (!to || a.level > to->level) {
        from = &b;
        to = &a;
      }
      break;
    }
  }
  if (!to) return false;
  // The same drag again and again means the board refuses it for now (the tutorial points at
  // another button first): leave merging until the board changes.
  std::string board;
  for (const Cell& c : cells_) board += c.key + "=" + c.card + ";";
  if (board == blockedBoard_) return false;
  std::string move = from->key + ">" + to->key + ":" + to->card;
  sameMerge_ = move == lastMerge_ ? sameMerge_ + 1 : 0;
  lastMerge_ = move;
  if (sameMerge_ > 3) {
    blockedBoard_ = board;
    sameMerge_ = 0;
    return false;
  }
  return input_.QueueDrag(scene, from->key, to->key, kSettleMerge);
}

bool AutoplayBot::TryBuy(engine::Scene& scene) {
  bool freeCell = std::any_of(cells_.begin(), cells_.end(), [](const Cell& c) { return GameUtils::IsEmpty(c.card); });
  if (!freeCell || gold_ < price_) return false;
  if (!input_.QueueTap(scene, "MainUI/btnGetNewCard", kSettleBuy)) return false;
  boughtSinceLoss_ = true;
  return true;
}

bool AutoplayBot::TrySellWeakest(engine::Scene& scene) {
  const Cell* weakest = nullptr;
  for (const Cell& c : cells_)
    if (c.soldier && !GameUtils::IsEmpty(c.card) && (!weakest || c.level < weakest->level)) weakest = &c;
  // Worth it only when a bought card is at least as good on average.
  if (!weakest || weakest->level > MaxBuyableLevel()) return false;
  return input_.QueueDrag(scene, weakest->key, "delectCard", kSettleTap);
}

void AutoplayBot::StartBattle(engine::Scene& scene) {
  if (level_ != attemptLevel_) {
    attemptLevel_ = level_;
    attempt_ = 0;
  }
  if (attempt_ >= options_.maxTriesPerLevel)
    return Stop("level " + std::to_string(level_) + " not won in " + std::to_string(attempt_) + " tries", false);
  if (!input_.QueueTap(scene, "MainUI/btnStartGame", kSettleTap)) {
    input_.QueueWait(0.25f);  // the button is not on screen yet
    return;
  }
  ++attempt_;
  battleRequested_ = true;
  levelAtStart_ = level_;
  battleTime_ = 0;
  pending_ = {};
  pending_.level = level_;
  pending_.attempt = attempt_;
  pending_.idleSeconds = idleBeforeBattle_;
  pending_.gold = gold_;
  pending_.board = BoardSummary(&pending_.bestCard, &pending_.bestLevel);
  idleBeforeBattle_ = 0;
}

void AutoplayBot::FinishBattle() {
  inBattle_ = false;
  refusedStarts_ = 0;
  ++battles_;
  pending_.won = UserDBManager::Instance()->gameLevel > levelAtStart_;
  pending_.battleSeconds = battleTime_;
  lostLast_ = !pending_.won;
  boughtSinceLoss_ = false;
  if (onBattle_) onBattle_(pending_);
}

void AutoplayBot::Stop(const std::string& why, bool reached) {
  finished_ = true;
  reached_ = reached;
  stopReason_ = why;
  input_.Clear();
}

std::string AutoplayBot::BoardSummary(std::string* best, int* bestLevel) const {
  std::map<std::string, int> counts;
  std::vector<std::string> order;
  int top = -1;
  for (const Cell& c : cells_) {
    if (GameUtils::IsEmpty(c.card)) continue;
    if (!counts[c.card]++) order.push_back(c.card);
    if (c.level > top) {
      top = c.level;
      if (best) *best = c.card;
    }
  }
  if (bestLevel) *bestLevel = std::max(top, 0);
  std::sort(order.begin(), order.end());
  std::ostringstream out;
  for (size_t i = 0; i < order.size(); ++i) {
    out << (i ? ", " : "") << order[i];
    if (counts[order[i]] > 1) out << " x" << counts[order[i]];
  }
  return order.empty() ? "empty" : out.str();
}

}  // namespace mbapp
