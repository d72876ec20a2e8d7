#include "app/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "battle/HeroUpgradeUI.h"
#include "battle/UpgradeItem.h"
#include "board/Card.h"
#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "meta/SettlementUI.h"
#include "meta/TutorialUI.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenRegistry.h"

namespace mbapp {

namespace {

constexpr float kSettleTap = 0.6f;    // a button's press animation and the screen it opens
constexpr float kSettleBuy = 1.0f;    // the new card flies onto its cell
constexpr float kSettleMerge = 1.0f;  // the merge burst, and the compose screen if it comes
constexpr float kIdleStep = 1.0f;     // how long the bot waits before looking at its gold again
// Beaten, a player comes back with a clearly stronger board, not with one more card.
constexpr double kRetryGain = 1.1;
constexpr double kStuckOnScreen = 120;  // seconds on one pop-up that will not close
constexpr int kListStrokes = 12;        // drags over one screen's list before its button counts as hidden
// A hero fights about as well as a tier-four squad: a soldier card below that makes way for one.
constexpr int kHeroWorthLevel = 3;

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

// What a card brings to a fight, as its squad's numbers show it: hit points against damage per
// second, both summed over the squad. A merged card is worth a little more than the two it took.
double CardPower(const CardVo& card) {
  auto unit = GameDateManager::Instance()->GetSoldierVo(card.hero_id);
  if (!unit || unit->attack_cd <= 0) return 0;
  return card.hero_num * std::sqrt(static_cast<double>(unit->hp) * unit->attack / unit->attack_cd);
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
      {"HeroUpgradeUI", {"btnClose"}},         // after the rows' buttons (HandleHeroScreen)
  };
  static const std::vector<std::string> common = {"btnGetDouble", "btnGet", "btnGetNor", "btnClose", "btnClode"};
  auto it = table.find(screen);
  return it == table.end() ? common : it->second;
}

bool AutoplayBot::WorthPressing(engine::Scene& scene, const std::string& screenPath, const std::string& screen,
                                const std::string& button) {
  // The day's sign-in gift, once taken (its buttons look spent), would only be refused again.
  if (screen == "SiginUI" && (button == "btnGetDouble" || button == "btnGetNor"))
    return UserDBManager::Instance()->siginNum == 0;
  // A task gift is taken only while it shines: its medals reached, not yet taken.
  static const std::map<std::string, std::string> giftLights = {
      {"btnGift1", "lightGift1"}, {"btnGift2", "lightGift2"}, {"btnGift3", "lightGift3"}};
  if (auto light = giftLights.find(button); screen == "TaskUI" && light != giftLights.end())
    return BotInput::PointOf(scene, screenPath + light->second).has_value();
  return true;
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

  Observe();
  if (TryTutorial(scene)) return;
  if (HandlePopup(scene, dt)) return;
  if (state_ == Game::GAME_STATE_MAIN && !inBattle_) PlayMain(scene);
}

void AutoplayBot::Observe() {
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
        cell.power = CardPower(*vo);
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
    popupScrolls_ = 0;
    popupSeconds_ = 0;
    heroTaps_.clear();
  }
  popupSeconds_ += dt;
  if (popupSeconds_ > kStuckOnScreen) {
    Stop("the screen " + top + " does not close", false);
    return true;
  }
  if (top == "HeroUpgradeUI" && HandleHeroScreen(scene)) return true;
  const auto& buttons = ButtonsFor(top);
  engine::Node* screen = ScreenNode(scene, top);
  const std::string path = screen ? screen->name() + "/" : top + "/";
  while (popupTry_ < buttons.size()) {
    // A button pressed twice without closing its screen (no video to watch, a box that
    // is still opening) gives way to the next one. One below the fold of a list (a finished
    // task) is scrolled into view first.
    const std::string button = path + buttons[popupTry_];
    if (!WorthPressing(scene, path, top, buttons[popupTry_])) {
      ++popupTry_;
      popupTaps_ = 0;
      continue;
    }
    if (popupTaps_ < 2 && input_.QueueTap(scene, button, kSettleTap)) {
      ++popupTaps_;
      popupSeconds_ += kSettleTap;
      return true;
    }
    if (popupTaps_ < 2 && popupScrolls_ < kListStrokes && input_.QueueScrollTo(scene, button)) {
      ++popupScrolls_;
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

bool AutoplayBot::HasFreeCell() const {
  return std::any_of(cells_.begin(), cells_.end(), [](const Cell& c) { return GameUtils::IsEmpty(c.card); });
}

void AutoplayBot::PlayMain(engine::Scene& scene) {
  if (TryHeroes(scene) || TryChore(scene) || TryMerge(scene) || TryBuy(scene)) return;
  bool full = !HasFreeCell();
  const int buyable = MaxBuyableLevel();
  // Worth it only when a bought card is at least as good on average.
  if (full && gold_ >= price_ && TrySellWeakest(scene, buyable)) return;
  if (lostLast_ && BoardPower() < retryPower_ && idleBeforeBattle_ < options_.maxIdleSeconds) {
    // Beaten: wait for the cells' income, buying and merging, until the board is stronger.
    bool canImprove = !full || std::any_of(cells_.begin(), cells_.end(),
                                           [&](const Cell& c) { return c.soldier && c.level <= buyable; });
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

std::string AutoplayBot::HeroLook(bool* idleHero) const {
  // The heroes as the player knows them: owned, their level and cards, on the board or not.
  GameDateManager* config = GameDateManager::Instance();
  UserDBManager* db = UserDBManager::Instance();
  std::string look;
  if (idleHero) *idleHero = false;
  if (!config) return look;
  for (const std::string& id : config->GetHeroList()) {
    if (!db->HasHero(id)) continue;
    bool fighting = Game::instance->IsHeroFight(id);
    auto card = config->GetCardVo(id);
    if (idleHero && !fighting && card && config->CardCanBuy(*card, level_) && config->CanFight(id)) *idleHero = true;
    look += id + ":" + std::to_string(db->GetHeroLevel(id)) + ":" + std::to_string(db->GetHeroPrice(id)) +
            (fighting ? ":fights;" : ";");
  }
  return look.empty() ? look : std::to_string(level_) + "|" + look;
}

bool AutoplayBot::TryHeroes(engine::Scene& scene) {
  // The hero screen is worth a look once a level and whenever a hero or hero card came in.
  bool idle = false;
  std::string look = HeroLook(&idle);
  if (look.empty() || look == heroesSeen_) return false;
  bool full = !HasFreeCell();
  if (idle && full && TrySellWeakest(scene, kHeroWorthLevel)) return true;  // a cell for the hero first
  if (!input_.QueueTap(scene, "MainUI/btnHero", kSettleTap)) return false;
  heroesSeen_ = look;  // a screen that does not open is not tried again for the same heroes
  return true;
}

bool AutoplayBot::HandleHeroScreen(engine::Scene& scene) {
  HeroUpgradeUI* screen = Game::instance->heroUpgradeUI.get();
  if (!screen) return false;
  UserDBManager* db = UserDBManager::Instance();
  bool freeCell = HasFreeCell();
  // Each row as shown: an owned hero off the board is sent to fight while a cell is free, and
  // one whose upgrade the row offers is upgraded. A press that changes nothing is not repeated.
  for (const auto& handle : screen->items) {
    UpgradeItem* row = handle.get();
    if (!row || !db->HasHero(row->heroId) || (row->lockShow && row->lockShow->activeSelf())) continue;
    BtnClick* fight = row->btnFIght.get();
    BtnClick* upgrade = row->btnUpgrade.get();
    for (auto [button, wanted, kind] : {std::tuple{fight, freeCell, "fight"}, std::tuple{upgrade, row->canup, "up"}}) {
      if (!button || !wanted || !button->node()->ActiveInScene()) continue;
      int& taps = heroTaps_[row->heroId + ":" + kind + std::to_string(db->GetHeroLevel(row->heroId))];
      if (taps >= 2) continue;
      if (input_.QueueTap(scene, *button->node(), kSettleTap)) {
        ++taps;
        return true;
      }
      if (popupScrolls_ < kListStrokes && input_.QueueScrollTo(scene, *button->node())) {
        ++popupScrolls_;
        return true;
      }
    }
  }
  heroesSeen_ = HeroLook(nullptr);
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
  bool freeCell = HasFreeCell();
  if (!freeCell || gold_ < price_) return false;
  return input_.QueueTap(scene, "MainUI/btnGetNewCard", kSettleBuy);
}

bool AutoplayBot::TrySellWeakest(engine::Scene& scene, int maxLevel) {
  const Cell* weakest = nullptr;
  for (const Cell& c : cells_)
    if (c.soldier && !GameUtils::IsEmpty(c.card) && (!weakest || c.level < weakest->level)) weakest = &c;
  if (!weakest || weakest->level > maxLevel) return false;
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
  // The settlement says how it went; the last level is won without the level rising.
  SettlementUI* settlement = Game::instance->settlementUI.get();
  bool lastLevel = UserDBManager::Instance()->gameLevel == pending_.level && settlement && settlement->IsShown() &&
                   uiwidgets::IsShown(settlement->imgSucc);
  pending_.won = UserDBManager::Instance()->gameLevel > pending_.level || lastLevel;
  pending_.battleSeconds = battleTime_;
  lostLast_ = !pending_.won;
  retryPower_ = lostLast_ ? BoardPower() * kRetryGain : 0;
  if (onBattle_) onBattle_(pending_);
  if (lastLevel) Stop("won level " + std::to_string(pending_.level) + ", the last one", true);
}

void AutoplayBot::Stop(const std::string& why, bool reached) {
  finished_ = true;
  reached_ = reached;
  stopReason_ = why;
  input_.Clear();
}

double AutoplayBot::BoardPower() const {
  double sum = 0;
  for (const Cell& c : cells_) sum += c.power;
  return sum;
}

std::string AutoplayBot::BoardSummary(std::string* best, int* bestLevel) const {
  std::map<std::string, int> counts;  // by card, in order
  int top = -1;
  for (const Cell& c : cells_) {
    if (GameUtils::IsEmpty(c.card)) continue;
    ++counts[c.card];
    if (c.level > top) {
      top = c.level;
      if (best) *best = c.card;
    }
  }
  if (bestLevel) *bestLevel = std::max(top, 0);
  std::ostringstream out;
  const char* separator = "";
  for (const auto& [card, count] : counts) {
    out << separator << card;
    if (count > 1) out << " x" << count;
    separator = ", ";
  }
  return counts.empty() ? "empty" : out.str();
}

}  // namespace mbapp
