#pragma once
// The session the crash tests kill: its script, the uninterrupted run traced after every line
// and frame, and the rules a killed profile must keep.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "KillHarness.h"
#include "config/GameDate.h"

namespace killtest {

using nlohmann::json;

// The parts of the session, in order; a killed profile is counted under the last part whose
// action it holds.
enum Part { kNewPlayer, kBoard, kBattle, kClaimed, kPartCount };
inline const char* const kPartNames[kPartCount] = {"nothing or a new player", "purchases, merges and sales",
                                                   "battle and settlement", "claim made"};

struct Line {
  std::string text;
  Part part;
};

// One purchase: the button, then the new-card screen closed when it shows (only for a card seen
// for the first time).
inline void Buy(std::vector<Line>& lines, Part part) {
  for (const char* text : {"tap btnGetNewCard", "wait 0.8", "tapif RewardUI/btnClose", "wait 0.3"})
    lines.push_back({text, part});
}

inline std::vector<Line> Session() {
  // Enough gold for a dozen cards, read by the start that follows; past the tutorial, whose
  // darkening would take the presses.
  std::vector<Line> lines{{"pref gold 60000", kBoard},
                          {"pref tutorialStep \"tutorial_done\"", kBoard},
                          {"restart", kBoard},
                          {"wait 2", kBoard}};
  for (int i = 0; i < 8; ++i) Buy(lines, kBoard);                                                     // a full board
  for (const char* text : {"drag gezi_2 gezi_3", "wait 0.5", "tapif ComposeUI/btnClode", "wait 0.5",  // first merge
                           "drag gezi_4 gezi_9", "wait 0.3",                                          // merge
                           "drag gezi_10 delectCard", "wait 0.3",                                     // sale
                           "drag gezi_3 gezi_11", "wait 0.3",                                         // swap
                           "drag gezi_16 delectCard", "wait 0.3"})                                    // sale
    lines.push_back({text, kBoard});
  // Level 1 with this board, to its settlement (won or lost) and the screen's buttons; leaving
  // it stores nothing more, the gold came with the kills. Each kill is an action of its own, and
  // level 1 fields a single enemy, so the trace after every frame holds every state a kill
  // leaves (a battle where two units fall in one frame would need finer tracing).
  for (const char* text : {"tap btnStartGame", "wait 10", "tap SettlementUI/btnGetNor", "wait 1"})
    lines.push_back({text, kBattle});
  for (const char* text : {"tap btnSigin", "wait 0.5", "tap SiginUI/btnGetNor", "wait 0.5", "tapif RewardNorUI/btnGet",
                           "wait 0.5", "tap SiginUI/btnClose", "wait 0.5"})
    lines.push_back({text, kClaimed});
  for (int i = 0; i < 2; ++i) Buy(lines, kClaimed);  // and on the board again
  return lines;
}

// The session with a dump at the start, after every line and, inside a wait, after every frame: a battle
// stores its gold and kills frame by frame, so a kill may find any of those moments.
struct Traced {
  std::vector<std::string> script;
  std::vector<Part> partOfDump;  // dump k was written in this part
};

inline Traced Trace(const std::vector<Line>& session, const std::filesystem::path& folder) {
  constexpr float kFrameTime = 1.0f / 60.0f;  // the headless runner's frame
  Traced t;
  auto dump = [&](Part part) {
    t.script.push_back("dump " + (folder / ("state_" + std::to_string(t.partOfDump.size()) + ".json")).string());
    t.partOfDump.push_back(part);
  };
  dump(kNewPlayer);  // the first start, before any line
  for (const Line& line : session) {
    if (line.text.rfind("wait ", 0) == 0) {
      const double seconds = std::stod(line.text.substr(5));
      const auto frames = static_cast<int>(std::ceil(seconds / kFrameTime - 1e-9));
      for (int i = 0; i < frames; ++i) {
        t.script.push_back("frames 1");
        dump(line.part);
      }
    } else {
      t.script.push_back(line.text);
      dump(line.part);
    }
  }
  return t;
}

inline std::vector<Check> ProfileChecks(const GameDate& config) {
  std::set<std::string> cards;
  for (const CardVo& c : config.card_data) cards.insert(c.id);
  return {
      {"opens cleanly",
       [](const ProfileState& s) {
         return s.status == engine::StorageStatus::Ok ? "" : std::string("open failed: ") + s.openMessage;
       }},
      {"the record reads whole",
       [](const ProfileState& s) -> std::string {
         if (!s.recordText) return s.Int("isNewPlayer", -1) == -1 && s.prefs.empty() ? "" : "record missing";
         return s.record.complete() ? "" : "record incomplete: " + *s.recordText;
       }},
      {"the board holds only known cards",
       [cards](const ProfileState& s) -> std::string {
         for (const auto& [cell, card] : s.record.record.soldierCards)
           if (card != "empty" && !cards.count(card)) return cell + " holds " + card;
         return "";
       }},
      {"no currency below zero",
       [](const ProfileState& s) -> std::string {
         for (const char* key : {"gold", "diamond"})
           if (s.Int(key) < 0) return std::string(key) + " is " + std::to_string(s.Int(key));
         return "";
       }},
      {"the purchase count prices a card",
       [](const ProfileState& s) -> std::string {
         return s.Int("getCardNum", 1) >= 1 ? "" : "getCardNum is " + std::to_string(s.Int("getCardNum", 1));
       }},
  };
}

// What sets `found` apart from the nearest state of the uninterrupted run, key by key.
inline std::string NearestDifference(const json& found, const std::map<std::string, Part>& between) {
  std::string best;
  size_t fewest = SIZE_MAX;
  for (const auto& [text, part] : between) {
    const json state = json::parse(text);
    std::string keys;
    size_t count = 0;
    for (const char* section : {"prefs", "playerVo"}) {
      const json& a = found[section];
      const json& b = state[section];
      if (!a.is_object() || !b.is_object()) {
        count += a != b;
        if (a != b) keys += std::string(" ") + section;
        continue;
      }
      std::set<std::string> names;
      for (auto it = a.begin(); it != a.end(); ++it) names.insert(it.key());
      for (auto it = b.begin(); it != b.end(); ++it) names.insert(it.key());
      for (const std::string& name : names)
        if (a.value(name, json()) != b.value(name, json())) {
          ++count;
          keys +=
              " " + name + " (" + a.value(name, json()).dump() + " here, " + b.value(name, json()).dump() + " there)";
        }
    }
    if (count < fewest) {
      fewest = count;
      best = keys;
    }
  }
  return best;
}

}  // namespace killtest
