#include "profile/ReturningProfile.h"

#include <cstdio>

#include "core/DateUtils.h"
#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
#include "profile/PlayerVoJson.h"
#include "profile/ProfileKeys.h"
#include "profile/ProfileStorage.h"
#include "profile/RecoveryNotice.h"

using namespace profilekeys;

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A stamp as stored, or nothing with the reason added to `rebuilt`.
std::optional<int64_t> ReadStamp(std::string_view key, std::vector<std::string>& rebuilt) {
  const engine::PreferenceStore& prefs = ProfileStorage::Prefs();
  if (!prefs.HasKey(key)) {
    rebuilt.push_back(Quoted(key) + " (missing)");
    return std::nullopt;
  }
  std::string text = prefs.GetString(key);
  if (auto value = ParseTime(text)) return value;
  rebuilt.push_back(Quoted(key) + " (unreadable: " + Quoted(text) + ")");
  return std::nullopt;
}

std::string BrokenCopyKey(int64_t now) {
  engine::CivilTime t = engine::Clock::ToCivil(now);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return std::string(kPlayerVo) + ".broken-" + stamp;
}

// A stored board without some of the player's cells would leave those cells unusable for good
// (nothing can be placed on a cell the board does not hold): they join it, empty, after the
// stored cells, whose order is kept.
void AddMissingCells(PlayerVo& record, const std::vector<std::string>& cellNames) {
  for (const std::string& cell : cellNames)
    if (!record.soldierCards.ContainsKey(cell)) record.soldierCards.Set(cell, "empty");
}

}  // namespace

ReturningProfile ReturningProfile::Load(int64_t now, const std::vector<std::string>& cellNames) {
  ReturningProfile p;
  p.markerMissing_ = !ProfileStorage::Prefs().HasKey(kIsNewPlayer);
  if (p.markerMissing_) p.rebuilt.push_back(Quoted(kIsNewPlayer) + " (missing)");

  bool needBoard = true;
  bool needTasks = true;
  std::optional<std::string> text = ProfileStorage::Saves().Get(kPlayerVo);
  if (!text) {
    p.rebuilt.push_back(Quoted(kPlayerVo) + " (missing)");
  } else {
    PlayerVoReadResult read = PlayerVoJson::Read(*text);
    if (!read.parsed) {
      p.rebuilt.push_back(Quoted(kPlayerVo) + " (unreadable: " + read.formatError + ")");
    } else {
      p.record = std::move(read.record);
      needBoard = !read.HasField("soldierCards");
      needTasks = !read.HasField("taskList");
      for (const PlayerVoFieldProblem& problem : read.problems)
        p.rebuilt.push_back(Quoted(std::string(kPlayerVo) + "." + problem.field) + " (" + problem.reason + ")");
    }
    if (!read.complete()) p.unreadableText_ = std::move(text);
  }
  if (needBoard)
    p.record.InitData(cellNames, ProfileStorage::Prefs());
  else
    AddMissingCells(p.record, cellNames);
  // A fresh draw also clears the day's progress and kill counts that belonged to the lost list.
  if (needTasks) p.record.RushTask();

  auto last = ReadStamp(kLastLoginTime, p.rebuilt);
  auto rush = ReadStamp(kTaskRushTime, p.rebuilt);
  auto off = ReadStamp(kOffLineTime, p.rebuilt);
  p.lastLoginRebuilt_ = !last;
  p.taskRushRebuilt_ = !rush;
  p.lastLoginTime = last.value_or(now);
  // As on a first start, the next refresh is the coming midnight.
  p.taskRushTime = rush ? *rush : DateUtils::GetDayEndTime();
  p.offLineTime = off.value_or(now);
  return p;
}

void ReturningProfile::Repair(int64_t now) const {
  if (markerMissing_) WriteString(kIsNewPlayer, "No");
  if (lastLoginRebuilt_) WriteTime(kLastLoginTime, lastLoginTime);
  if (taskRushRebuilt_) WriteTime(kTaskRushTime, taskRushTime);
  std::string line = "Profile: a returning player's saved data was incomplete; rebuilt as for a new player: ";
  for (size_t i = 0; i < rebuilt.size(); ++i) line += (i ? ", " : "") + rebuilt[i];
  if (unreadableText_) {
    std::string key = BrokenCopyKey(now);
    if (ProfileStorage::Saves().Set(key, *unreadableText_)) {
      line += "; the record as it was is kept under " + Quoted(key);
      RecoveryNotice::Post("Part of your saved game could not be read and was rebuilt; the old copy is kept in " +
                           ProfileStorage::CurrentPath().string() + " under " + Quoted(key));
    }
  }
  engine::Log::Error(line);
}
