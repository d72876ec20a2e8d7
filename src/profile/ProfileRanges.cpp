#include "profile/ProfileRanges.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "config/DEFINE.h"
#include "config/GameDateManager.h"
#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/storage/SaveStore.h"
#include "profile/PlayerVoJson.h"
#include "profile/ProfileKeys.h"
#include "profile/ProfileStorage.h"
#include "profile/UserDBManager.h"

using namespace profilekeys;

namespace {

constexpr int kSiginDays = 7;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

class Fixer {
 public:
  explicit Fixer(std::vector<std::string>& changes) : changes_(changes) {}

  // Keeps a stored counter within [low, high] and writes the key when it had to move.
  void Clamp(const char* key, int& field, int low, int high) {
    int fixed = std::clamp(field, low, high);
    if (fixed == field) return;
    changes_.push_back(Quoted(key) + " " + std::to_string(field) + " -> " + std::to_string(fixed));
    field = fixed;
    WriteInt(key, field);
  }

 private:
  std::vector<std::string>& changes_;
};

std::string CopyKey(int64_t now) {
  engine::CivilTime t = engine::Clock::ToCivil(now);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return std::string(kPlayerVo) + ".broken-" + stamp;
}

// Record entries the game cannot use; returns true when the record changed.
bool FixRecord(PlayerVo& record, std::vector<std::string>& changes) {
  bool changed = false;
  const GameDateManager* config = GameDateManager::Instance();
  // Without a card table (a tool, a test without configuration) no card id can be judged.
  if (config && config->GetCardDic().size() > 0) {
    for (const std::string& cell : record.soldierCards.Keys()) {
      std::string id = record.soldierCards.Get(cell, DEFINE::STRING_EMPTY);
      if (id == DEFINE::STRING_EMPTY || config->IsSoldierCard(id)) continue;
      changes.push_back("board " + cell + " held the unknown card " + Quoted(id));
      record.soldierCards.Set(cell, DEFINE::STRING_EMPTY);
      changed = true;
    }
    auto unknown = [config](const std::string& id) { return !config->IsSoldierCard(id); };
    size_t before = record.soldierAdd.size();
    std::erase_if(record.soldierAdd, unknown);
    if (record.soldierAdd.size() != before) {
      changes.push_back(std::to_string(before - record.soldierAdd.size()) + " unknown cards left the soldier store");
      changed = true;
    }
  }
  for (const std::string& id : record.heroCardBag.Keys()) {
    HeroCardVo* hero = record.heroCardBag.Find(id);
    if (hero->level >= 1 && hero->price >= 0) continue;
    changes.push_back("hero " + Quoted(id) + " level " + std::to_string(hero->level) + " price " +
                      std::to_string(hero->price) + " -> level " + std::to_string(std::max(hero->level, 1)) +
                      " price " + std::to_string(std::max(hero->price, 0)));
    hero->level = std::max(hero->level, 1);
    hero->price = std::max(hero->price, 0);
    changed = true;
  }
  return changed;
}

}  // namespace

std::vector<std::string> ProfileRanges::Apply(UserDBManager& u, int64_t now) {
  std::vector<std::string> changes;
  Fixer fix(changes);
  constexpr int kMax = std::numeric_limits<int>::max();
  fix.Clamp("gold", u.gold, 0, kMax);
  fix.Clamp("diamond", u.diamond, 0, kMax);
  // A count below one would price the next card at nothing or less.
  fix.Clamp("getCardNum", u.getCardNum, 1, kMax);
  fix.Clamp("gameLevel", u.gameLevel, 1, std::max(1, DEFINE::GAME_LEVEL_LIMIT > 0 ? DEFINE::GAME_LEVEL_LIMIT : kMax));
  fix.Clamp("siginindex", u.siginindex, 0, kSiginDays - 1);
  fix.Clamp("siginNum", u.siginNum, 0, kMax);
  fix.Clamp("luckValue", u.luckValue, 0, kMax);
  fix.Clamp("dailyTimes", u.dailyTimes, 0, kMax);
  fix.Clamp("freeCard", u.freeCard, 0, kMax);
  fix.Clamp("settlementBox", u.settlementBox, 0, kMax);
  fix.Clamp("freeGacha", u.freeGacha, 0, kMax);
  fix.Clamp("gachaAdd", u.gachaAdd, 0, kMax);
  fix.Clamp("gameMainBox", u.gameMainBox, 0, kMax);

  const std::string loaded = PlayerVoJson::Write(u.playerVo);
  std::string line = "Profile: stored values the game cannot use were brought into range: ";
  if (FixRecord(u.playerVo, changes)) {
    // The record as it was stays readable for whoever wants to look; an earlier copy made
    // during this start-up (an unreadable record) is the truer one and is not replaced.
    std::string key = CopyKey(now);
    if (!ProfileStorage::Saves().Has(key) && ProfileStorage::Saves().Set(key, loaded))
      line =
          "Profile: stored values the game cannot use were brought into range (the record as it was is kept "
          "under " +
          Quoted(key) + "): ";
  }
  if (changes.empty()) return changes;
  for (size_t i = 0; i < changes.size(); ++i) line += (i ? ", " : "") + changes[i];
  engine::Log::Error(line);
  return changes;
}
