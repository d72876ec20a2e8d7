/*
 * Loads the player's profile at start-up, holds it in fields and mirrors changes into the
 * preference store. InitUserDB reads the scalars, restores a stored player or builds a new one,
 * brings values into range, settles the task day and saves the record. The setters and the daily
 * resets run through RunAction, which may nest, so ResetTask serves both a first start and
 * UpdateDailyClock. Calls into the game go through hooks that are skipped when unset.
 */
#include "profile/UserDBManager.h"

#include "config/GameDateManager.h"
#include "core/DateUtils.h"
#include "core/Saturate.h"
#include "engine/log/Log.h"
#include "engine/storage/ProfileDatabase.h"
#include "profile/PlayerVoJson.h"
#include "profile/ProfileKeys.h"
#include "profile/ProfileRanges.h"
#include "profile/ProfileStorage.h"
#include "profile/ReturningProfile.h"

using engine::Log;
using namespace profilekeys;

namespace {

// Kept outside the singleton, so the hooks stay set when the manager is destroyed and built again.
ProfileEvents& TheEvents() {
  static ProfileEvents events;
  return events;
}

constexpr int kBoardCells = 49;
constexpr int kSiginDays = 7;
constexpr int64_t kOfflineOfferSeconds = 60;

}  // namespace

// ---- hooks

void UserDBManager::SetEvents(ProfileEvents events) { TheEvents() = std::move(events); }

const ProfileEvents& UserDBManager::Events() { return TheEvents(); }

std::vector<std::string> UserDBManager::BoardCellNames() {
  if (TheEvents().boardCellNames) return TheEvents().boardCellNames();
  std::vector<std::string> names;
  for (int i = 0; i < kBoardCells; ++i) names.push_back("gezi_" + std::to_string(i));
  return names;
}

void UserDBManager::RushGoldDiamond() const {
  if (TheEvents().rushGoldDiamond) TheEvents().rushGoldDiamond();
}

void UserDBManager::CheckTaskCanGet() const {
  if (TheEvents().checkTaskCanGet) TheEvents().checkTaskCanGet();
}

// ---- start-up

void UserDBManager::InitUserDB() {
  // One transaction for the whole start-up: a first start that dies half-way must not leave a
  // "returning player" without a record behind it.
  engine::Transaction tx(ProfileStorage::Database());
  int64_t now = DateUtils::GetCurrentSecond();
  // Must precede the branch below: starting a new player runs ResetTask, which reads freeCard and
  // the sign-in counters.
  LoadScalars();
  engine::PreferenceStore& prefs = ProfileStorage::Prefs();
  // The record alone also marks a returning player: the marker may be lost, the record must not be.
  if (prefs.HasKey(kIsNewPlayer) || ProfileStorage::Saves().Has(kPlayerVo))
    RestoreReturningPlayer(now);
  else
    StartNewPlayer(now);
  // Runs after loading and before SaveData, which stores whatever it changed in the record.
  ProfileRanges::Apply(*this, now);
  // Only the key moves to now; the field offLineTime keeps the earlier stamp, which was read above
  // and must be read before this write.
  WriteTime(kOffLineTime, now);
  CheckTaskDay(now);
  SaveData();
  ResetLastTask();
  if (tx.IsActive() && !tx.Commit())
    Log::Error("Profile: the start-up changes could not be stored; this run's profile may not be kept");
}

void UserDBManager::LoadScalars() {
  const engine::PreferenceStore& prefs = ProfileStorage::Prefs();
  // A key holding the other kind of value reads as absent and keeps the default.
  auto loadInt = [&prefs](std::string_view key, int& field) {
    if (prefs.HasKey(key)) field = prefs.GetInt(key, field);
  };
  loadInt("gold", gold);
  loadInt("gameMainBox", gameMainBox);
  // A missing key keeps the default, on; any stored text other than this word reads as off.
  if (prefs.HasKey("autoSkill")) autoSkill = prefs.GetString("autoSkill") == "autoSkill";
  if (prefs.HasKey("tutorialStep")) {
    tutorialStep = prefs.GetString("tutorialStep", tutorialStep);
  } else if (GameDateManager* config = GameDateManager::Instance()) {
    if (auto first = config->GetTutorialDic().At(0)) tutorialStep = first->id;
  }
  loadInt("gachaAdd", gachaAdd);
  loadInt("freeGacha", freeGacha);
  loadInt("siginindex", siginindex);
  loadInt("siginNum", siginNum);
  loadInt("settlementBox", settlementBox);
  loadInt("getCardNum", getCardNum);
  loadInt("diamond", diamond);
  loadInt("gameLevel", gameLevel);
  if (prefs.HasKey("scene")) scene = prefs.GetString("scene", scene);
  loadInt("luckValue", luckValue);
  loadInt("dailyTimes", dailyTimes);
  loadInt("freeCard", freeCard);
}

void UserDBManager::StartNewPlayer(int64_t now) {
  // Only the record starts over. Scalars keep what LoadScalars found, so gold stored without a
  // marker or a record survives.
  playerVo = PlayerVo();
  playerVo.InitData(BoardCellNames(), ProfileStorage::Prefs());
  ResetTask();
  WriteString(kIsNewPlayer, "No");
  lastLoginTime = now;
  WriteTime(kLastLoginTime, now);
  offLineTime = now;
}

void UserDBManager::RestoreReturningPlayer(int64_t now) {
  ReturningProfile restored = ReturningProfile::Load(now, BoardCellNames());
  playerVo = std::move(restored.record);
  lastLoginTime = restored.lastLoginTime;
  taskRushTime = restored.taskRushTime;
  offLineTime = restored.offLineTime;
  // An absence of 59 seconds gives no offer, 60 does. A missing or unreadable stamp was replaced
  // by now, so the difference is 0 and nothing is offered.
  showOffLine = TimeDifference(now, offLineTime) >= kOfflineOfferSeconds;
  // The record has already been moved out of restored; Repair works only from the stamps, the
  // flags and the kept text.
  if (!restored.complete()) restored.Repair(now);
}

void UserDBManager::SaveData() { ProfileStorage::Saves().Set(kPlayerVo, PlayerVoJson::Write(playerVo)); }

// ---- the daily clock

void UserDBManager::ResetTask() {
  RunAction([&] {
    playerVo.RushTask();
    taskRushTime = DateUtils::GetDayEndTime();
    WriteTime(kTaskRushTime, taskRushTime);
    // Tops up to one card and no further: 0 becomes 1, while 3 stays 3.
    if (freeCard <= 0) {
      freeCard = 1;
      WriteInt("freeCard", freeCard);
    }
    // The sign-in day advances only if a reward was taken since the last refresh, so a skipped day
    // is not lost. After day 6 it wraps: (6 + 1) % 7 = 0.
    if (siginNum > 0) {
      siginNum = 0;
      siginindex = saturate::Add(siginindex, 1) % kSiginDays;
      WriteInt("siginindex", siginindex);
      WriteInt("siginNum", siginNum);
    }
    OnNewTaskDay();
    ResetLastTask();
  });
}

void UserDBManager::ResetLastTask() {
  // Drops the ids of the previous list, then takes current values as the baseline for later
  // progress checks.
  dicTaskLast.Clear();
  for (const std::string& id : playerVo.taskList) dicTaskLast.Set(id, playerVo.GetTaskValue(id));
}

int64_t UserDBManager::UpdateDailyClock() {
  int64_t now = DateUtils::GetCurrentSecond();
  // Comes first so that a refresh time left too far ahead by a clock set back is corrected before
  // the remainder is computed.
  MendTaskRushTime(now);
  int64_t remaining = TimeDifference(taskRushTime, now);
  // At exactly 0 nothing happens yet; the refresh runs from -1 on, and that negative value is what
  // the caller gets.
  if (remaining < 0) {
    // Saved with it: the new refresh time must not be stored without the new tasks, or
    // yesterday's tasks would come back if the game stopped before the next save.
    RunAction([&] {
      ResetTask();
      SaveData();
    });
  }
  return remaining;
}

void UserDBManager::CheckDaliyDate() {
  int64_t now = DateUtils::GetCurrentSecond();
  // This check can itself move lastLoginTime when the clock was set back, so it is more than a
  // query.
  if (!DaliyWindowOver(now)) return;
  RunAction([&] {
    lastLoginTime = now;
    dailyTimes = 0;
    WriteInt("dailyTimes", 0);
    WriteTime(kLastLoginTime, now);
  });
}

void UserDBManager::SetOffLineData() { WriteTime(kOffLineTime, DateUtils::GetCurrentSecond()); }

// ---- settings

void UserDBManager::SetScene(const std::string& value) {
  // The field changes inside the action, as in the setters below, so a failed store puts it back
  // along with the key.
  RunAction([&] {
    scene = value;
    WriteString("scene", scene);
  });
}

void UserDBManager::SetTutrialStep(const std::string& step) {
  RunAction([&] {
    tutorialStep = step;
    WriteString("tutorialStep", tutorialStep);
  });
}

void UserDBManager::SetLuck(int value) {
  RunAction([&] {
    luckValue = value;
    WriteInt("luckValue", luckValue);
  });
}

void UserDBManager::SetAutoSkill() {
  RunAction([&] {
    autoSkill = !autoSkill;
    WriteString("autoSkill", autoSkill ? "autoSkill" : DEFINE::STRING_EMPTY);
  });
}
