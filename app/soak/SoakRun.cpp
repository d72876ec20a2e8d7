#include "app/soak/SoakRun.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <iterator>

#include "app/GameSession.h"
#include "app/autoplay/AutoplayBot.h"
#include "config/DEFINE.h"
#include "engine/storage/PreferenceStore.h"
#include "game/Game.h"
#include "profile/ProfileStorage.h"
#include "profile/UserDBManager.h"

namespace mbapp {

namespace {

// While the bot only waits for income the frames are long: the cells pay every few seconds.
constexpr float kIdleFrame = 0.5f;
// Waiting for income before a battle, at most: at the level limit a won battle leaves the level
// where it was, and the bot, taking that for a loss, would otherwise wait hours of game time.
constexpr double kMaxWaitBeforeBattle = 1800;
constexpr float kRestSeconds = 5;
constexpr int kMaxFramesToRest = 60 * 600;

double WallNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

bool IsFrameScreen(const std::string& name) { return name == "MainUI" || name == "TipsUI" || name == "TutorialUI"; }

}  // namespace

bool PlaceTopCards(const std::vector<std::string>& cells, int level) {
  static const char* const kTopCards[] = {"dao_6",   "dun_6",   "gong_6", "qiang_6",
                                          "fashi_6", "qishi_6", "cike_6", "tou_6"};
  UserDBManager* db = UserDBManager::Instance();
  if (!db) return false;
  return db->RunAction([&] {
    for (size_t i = 0; i < cells.size(); ++i) db->SetCardValue(cells[i], kTopCards[i % std::size(kTopCards)]);
    db->SaveData();
    db->gameLevel = level;
    ProfileStorage::Prefs().SetInt("gameLevel", level);
    ProfileStorage::Prefs().SetString("tutorialStep", "tutorial_done");
  });
}

SoakRun::SoakRun(AppOptions options, bool career) : options_(std::move(options)), career_(career) {
  options_.headless = true;
  if (options_.profile.empty()) {
    static int serial = 0;
    options_.profile = scratch_.Make("soak-" + std::to_string(++serial));
  }
  StartCareerClock();
}

SoakRun::~SoakRun() {
  bot_.reset();
  session_.reset();  // before its profile goes
}

bool SoakRun::StartOn(std::string* error) {
  int code = 0;
  if (!session_->Start(error, &code)) return false;
  for (int i = 0; i < kMaxFramesToRest && !(Game::instance && Game::instance->IsState(Game::GAME_STATE_MAIN)); ++i)
    session_->StepFrame(options_.dt);
  return true;
}

bool SoakRun::Start(std::string* error) {
  session_ = std::make_unique<GameSession>(options_);
  if (!StartOn(error)) return false;
  if (!career_) {
    const auto& first = DEFINE::CARD_UNLOCK_LEVEL_1;
    if (!PlaceTopCards({first.begin(), first.end()}, kReplayLevel) || !StartOn(error)) {
      if (error && error->empty()) *error = "the soak's board could not be saved";
      return false;
    }
  }
  AutoplayBot::Options o;
  o.targetLevel = INT_MAX;
  o.maxTriesPerLevel = INT_MAX;
  o.maxIdleSeconds = kMaxWaitBeforeBattle;
  bot_ = std::make_unique<AutoplayBot>(o, [this](const BattleRecord& r) {
    ++battles_;
    wins_ += r.won ? 1 : 0;
  });
  startedAt_ = WallNow();
  return true;
}

void SoakRun::Step(float dt) {
  bot_->Update(session_->scene(), dt);
  // Put back as soon as the win raised it, long before the main screen is built for it (and
  // after the bot saw the win).
  UserDBManager* db = UserDBManager::Instance();
  if (!career_ && db && db->gameLevel != kReplayLevel && Game::instance) Game::instance->AddLevel(kReplayLevel);
  session_->StepFrame(dt);
}

bool SoakRun::PlayTo(int battles) {
  while (battles_ < battles && !bot_->finished()) Step(bot_->idling() ? kIdleFrame : options_.dt);
  return battles_ >= battles;
}

bool SoakRun::AtRest() const {
  Game* game = Game::instance;
  if (!game || !game->IsState(Game::GAME_STATE_MAIN) || bot_->busy()) return false;
  auto shown = game->ActiveScreenNames();
  return std::all_of(shown.begin(), shown.end(), IsFrameScreen);
}

SoakSample SoakRun::Sample() {
  for (int i = 0; i < kMaxFramesToRest && !AtRest() && !bot_->finished(); ++i) Step(options_.dt);
  for (float t = 0; t < kRestSeconds; t += options_.dt) session_->StepFrame(options_.dt);
  SoakSample s;
  s.battles = battles_;
  s.wins = wins_;
  s.level = UserDBManager::Instance() ? UserDBManager::Instance()->gameLevel : 0;
  s.wallSeconds = WallNow() - startedAt_;
  s.census = TakeCensus(session_->scene());
  return s;
}

std::string SoakRun::stopReason() const { return bot_ ? bot_->stopReason() : "not started"; }

}  // namespace mbapp
