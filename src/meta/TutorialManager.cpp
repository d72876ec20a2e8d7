#include "meta/TutorialManager.h"

#include <charconv>
#include <optional>

#include "config/GameDateManager.h"
#include "engine/log/Log.h"
#include "game/Game.h"
#include "meta/TutorialUI.h"
#include "profile/UserDBManager.h"

namespace {

std::shared_ptr<const TutorialVo> StepRecord(const std::string& id) {
  GameDateManager* config = GameDateManager::Instance();
  if (!config || id.empty() || id == TutorialManager::kFinish) return nullptr;
  return config->GetTutorialVo(id);
}

// A whole number written in digits, with an optional sign and surrounding blanks.
std::optional<long long> ParseWhole(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

TutorialUI* Overlay() {
  Game* game = Game::instance;
  return game ? game->tutorialUI.get() : nullptr;
}

}  // namespace

int TutorialManager::TimedSeconds(const TutorialVo& step) {
  auto seconds = ParseWhole(step.end_value);
  if (!seconds || *seconds < 0 || *seconds > 24 * 3600) {
    engine::Log::Error("Tutorial: step " + step.id + " waits \"" + step.end_value +
                       "\", which is not a number of seconds; it ends at once");
    return 0;
  }
  return static_cast<int>(*seconds);
}

bool TutorialManager::Matches(const TutorialVo& step, std::string_view value) {
  if (step.end_type != kTimeType) return value == step.end_value;
  // The wait is reported as a number of seconds; the configuration may write it "03".
  auto reported = ParseWhole(value);
  return reported && *reported == TimedSeconds(step);
}

void TutorialManager::InitTutorial() {
  UserDBManager* db = UserDBManager::Instance();
  std::string stored = db->tutorialStep;
  auto record = StepRecord(stored);
  // No record for the stored step (an emptied table, an updated configuration): the player
  // is treated as past the tutorial rather than stuck in one that no longer exists.
  isFinish = !record || record->next_step == kFinish;
  currentStep = stored;
  if (isFinish) {
    if (TutorialUI* ui = Overlay()) ui->Hide();
    return;
  }
  // Resume where the stored step says; a resume step that names nothing resumes here.
  if (StepRecord(record->off_line_step)) currentStep = record->off_line_step;
  if (TutorialUI* ui = Overlay()) ui->node()->SetActive(true);
  StepStart();
}

void TutorialManager::StepStart() {
  SaveData(currentStep);
  TutorialUI* ui = Overlay();
  if (!isFinish) {
    if (ui) ui->StepStart(currentStep);
    return;
  }
  if (ui) {
    ui->Clear();
    ui->Hide();
  }
  if (Game* game = Game::instance) game->ShowTips(kTipComplete);
}

void TutorialManager::SaveData(const std::string& _currentStep) {
  currentStep = _currentStep;
  UserDBManager::Instance()->SetTutrialStep(currentStep);
  auto record = StepRecord(currentStep);
  // A chain that leads to a missing record ends there.
  isFinish = !record || record->next_step == kFinish;
}

void TutorialManager::CheckFinish(const std::string& value) {
  if (isFinish) return;
  auto record = StepRecord(currentStep);
  if (!record) return;
  if (Matches(*record, value)) StepFinish();
}

void TutorialManager::StepFinish() {
  auto record = StepRecord(currentStep);
  currentStep = record ? record->next_step : kFinish;
  if (TutorialUI* ui = Overlay()) ui->Clear();
  StepStart();
}
