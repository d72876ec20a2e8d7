// The game killed at random moments of a whole session: purchases up to a full board, merges, a
// swap and sales, a battle through the start button to its settlement, leaving the settlement,
// and the sign-in claim. Every time, the profile the kill left opens, reads whole, holds nothing
// the game cannot use, and stands where the uninterrupted run stood after one of its frames:
// every action is in it whole or not at all, never a mixture of two. The game starts on it again.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include "KillHarness.h"
#include "SanitizedBuild.h"
#include "config/GameDateReader.h"
#include "engine/ScratchFolder.h"
#include "engine/json/FileText.h"

namespace fs = std::filesystem;
using namespace killtest;
using nlohmann::json;

namespace {

// The parts of the session, in order; a killed profile is counted under the last part whose
// action it holds.
enum Part { kNewPlayer, kBoard, kBattle, kClaimed, kPartCount };
const char* const kPartNames[kPartCount] = {"nothing or a new player", "purchases, merges and sales",
                                            "battle and settlement", "claim made"};

struct Line {
  std::string text;
  Part part;
};

// One purchase: the button, then the new-card screen closed when it shows (only for a card seen
// for the first time).
void Buy(std::vector<Line>& lines, Part part) {
  for (const char* text : {"tap btnGetNewCard", "wait 0.8", "tapif RewardUI/btnClose", "wait 0.3"})
    lines.push_back({text, part});
}

std::vector<Line> Session() {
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
  // it stores nothing more, the gold came with the kills.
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

Traced Trace(const std::vector<Line>& session, const fs::path& folder) {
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

std::vector<Check> ProfileChecks(const GameDate& config) {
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
std::string NearestDifference(const json& found, const std::map<std::string, Part>& between) {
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

}  // namespace

TEST(CrashSafety, EveryKillLeavesAWholeProfileBetweenTwoActions) {
  ScratchFolder folder;
  const fs::path data = DataWithoutIdleIncome(folder);
  const GameDate config =
      GameDateReader::Parse(*engine::ReadFileText((data / "myjson" / "game_config.json").string())).data;
  const std::vector<Check> checks = ProfileChecks(config);
  const std::vector<Line> session = Session();
  const fs::path profile = folder / "profile.db";
  auto args = [&](const fs::path& script) {
    return std::vector<std::string>{MB_PROGRAM,    "--headless", "--seed",         "7",        "--data",
                                    data.string(), "--profile",  profile.string(), "--script", script.string()};
  };

  // The uninterrupted run, its profile read after every line and every frame.
  const Traced traced = Trace(session, folder.path());
  WriteLines(folder / "traced.txt", traced.script);
  ASSERT_EQ(RunProgram(args(folder / "traced.txt"), std::nullopt).exitCode, 0) << "the session runs to its end";
  // Each state the profile may be found in, with the part of the session that first reached it.
  std::map<std::string, Part> between{{Progress(ProfileState::Read(folder / "none.db").AsDump()).dump(), kNewPlayer}};
  bool settled = false;
  json last;
  for (size_t k = 0; k < traced.partOfDump.size(); ++k) {
    json dump = ReadDump(folder / ("state_" + std::to_string(k) + ".json"));
    ASSERT_FALSE(dump.is_discarded()) << k;
    settled = settled || dump.value("state", "") == "GAME_STATE_SETTLEMENT";
    last = Progress(dump);
    between.emplace(last.dump(), traced.partOfDump[k]);
  }
  ASSERT_TRUE(settled) << "the battle reached its settlement";
  EXPECT_EQ(last["prefs"].value("getCardNum", 0), 11) << "ten cards were bought";
  EXPECT_EQ(last["prefs"].value("siginNum", 0), 1) << "the sign-in was claimed";
  std::set<Part> reached;
  for (const auto& [state, part] : between) reached.insert(part);
  ASSERT_EQ(reached.size(), size_t{kPartCount}) << "every part of the session changes the profile";

  // How long the session takes without the tracing: the kills fall within that time.
  WriteLines(folder / "session.txt", [&] {
    std::vector<std::string> lines;
    for (const Line& line : session) lines.push_back(line.text);
    return lines;
  }());
  WriteLines(folder / "reopen.txt", {"dump " + (folder / "reopened.json").string()});
  RemoveProfile(profile);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(RunProgram(args(folder / "session.txt"), std::nullopt).exitCode, 0);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

  std::mt19937 random(20261224);
  std::uniform_int_distribution<int64_t> moment(0, whole.count());
  constexpr int kKillPoints = kKillMoments;
  int killedWhileRunning = 0;
  int found[kPartCount] = {};
  for (int i = 0; i < kKillPoints; ++i) {
    std::chrono::microseconds at(moment(random));
    RemoveProfile(profile);
    RunResult run = RunProgram(args(folder / "session.txt"), at);
    // On a busy machine a run can end sooner than the timing run did: try that point earlier.
    for (int retry = 0; retry < 4 && !run.killed; ++retry) {
      at /= 2;
      RemoveProfile(profile);
      run = RunProgram(args(folder / "session.txt"), at);
    }
    killedWhileRunning += run.killed;
    SCOPED_TRACE("kill point " + std::to_string(i) + ", killed after " + std::to_string(at.count()) + " us");

    const ProfileState state = ProfileState::Read(profile);
    for (const Check& check : checks) EXPECT_EQ(check.problem(state), "") << check.name;
    const json progress = Progress(state.AsDump());
    auto match = between.find(progress.dump());
    if (match != between.end()) ++found[match->second];
    EXPECT_NE(match, between.end()) << "the profile is out of step with every moment of the uninterrupted run: gold "
                                    << progress["prefs"].value("gold", -1) << ", counter "
                                    << progress["prefs"].value("getCardNum", 1) << ", level "
                                    << progress["prefs"].value("gameLevel", 1) << ", cards " << CardsOn(progress).dump()
                                    << "; the nearest moment differs in"
                                    << (match == between.end() ? NearestDifference(progress, between) : "");

    ASSERT_EQ(RunProgram(args(folder / "reopen.txt"), std::nullopt).exitCode, 0)
        << "the game starts on what the kill left";
    EXPECT_FALSE(ReadDump(folder / "reopened.json").is_discarded());
  }
  std::cout << "[ crash safety ] " << kKillPoints << " kill points, " << killedWhileRunning
            << " while the game was running (a run lasts " << whole.count() / 1000 << " ms); the profile held:";
  for (int p = 0; p < kPartCount; ++p) std::cout << (p ? ", " : " ") << kPartNames[p] << " " << found[p];
  std::cout << "\n";
  EXPECT_GT(killedWhileRunning, kKillPoints / 2) << "most kills land inside a run";
}
