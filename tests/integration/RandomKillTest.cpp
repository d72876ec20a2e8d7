// Kills the real program at random moments of a scripted buy, merge, move and sell session and
// starts it again on what it left: every time, the gold, the purchase counter and the board it
// finds must be those of a moment between two actions of an uninterrupted run, never a mixture.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/ScratchFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One buy: the button, then the new-card screen closed again.
const std::vector<std::string> kBuy{"tap btnGetNewCard", "wait 0.8", "tap RewardUI/btnClose", "wait 0.3"};

std::vector<std::string> Session() {
  // Enough gold for a dozen cards, read by the start that follows.
  // Past the tutorial: its darkening would take the drags.
  std::vector<std::string> lines{"pref gold 60000", "pref tutorialStep \"tutorial_done\"", "restart", "wait 2"};
  for (int i = 0; i < 8; ++i) lines.insert(lines.end(), kBuy.begin(), kBuy.end());                  // a full board
  for (const char* line : {"drag gezi_2 gezi_3", "wait 0.5", "tap ComposeUI/btnClode", "wait 0.5",  // first merge
                           "drag gezi_4 gezi_9", "wait 0.3",                                        // merge
                           "drag gezi_10 delectCard", "wait 0.3",                                   // sale
                           "drag gezi_3 gezi_11", "wait 0.3",                                       // swap
                           "drag gezi_16 delectCard", "wait 0.3"})
    lines.push_back(line);
  for (int i = 0; i < 3; ++i) lines.insert(lines.end(), kBuy.begin(), kBuy.end());
  return lines;
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file);
  for (const std::string& line : lines) out << line << "\n";
}

// The game's data with idle income switched off, so that gold moves only with the actions.
fs::path DataWithoutIdleIncome(const ScratchFolder& folder) {
  fs::path data = folder / "data";
  fs::copy(MB_SOURCE_ASSETS, data, fs::copy_options::recursive);
  fs::path config = data / "myjson" / "game_config.json";
  json tables = json::parse(ScratchFolder::Read(config));
  for (json& card : tables["card_data"]) card["add_cd"] = 1e9;
  ScratchFolder::Write(config, tables.dump());
  return data;
}

// Starts the program headless on the script; returns its process id.
pid_t Launch(const fs::path& data, const fs::path& profile, const fs::path& script) {
  pid_t pid = fork();
  if (pid == 0) {
    if (FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
    if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
    execl(MB_PROGRAM, MB_PROGRAM, "--headless", "--seed", "7", "--data", data.c_str(), "--profile", profile.c_str(),
          "--script", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

void RemoveProfile(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) fs::remove(file.string() + suffix);
}

// What must agree: gold and diamonds, the purchase counter, and the whole player record.
json Progress(const json& dump) {
  const json& prefs = dump.at("prefs");
  return {{"gold", prefs.value("gold", -1)},
          {"diamond", prefs.value("diamond", 0)},
          {"getCardNum", prefs.value("getCardNum", 1)},
          {"playerVo", dump.at("save").value("playerVo", json())}};
}

// The board's cells that hold a card.
json CardsOn(const json& progress) {
  json cards = json::object();
  const json& record = progress.at("playerVo");
  if (!record.is_object() || !record.contains("soldierCards")) return cards;
  const json& board = record.at("soldierCards");
  for (auto it = board.begin(); it != board.end(); ++it)
    if (*it != "empty") cards[it.key()] = *it;
  return cards;
}

json ReadDump(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, false);
}

}  // namespace

TEST(RandomKill, EveryKillLeavesAProfileBetweenTwoActions) {
  ScratchFolder folder;
  const fs::path data = DataWithoutIdleIncome(folder);
  const std::vector<std::string> session = Session();

  // The uninterrupted run, its profile read after the start and after every line.
  std::vector<std::string> traced{"dump " + (folder / "state_0.json").string()};
  for (size_t i = 0; i < session.size(); ++i) {
    traced.push_back(session[i]);
    traced.push_back("dump " + (folder / ("state_" + std::to_string(i + 1) + ".json")).string());
  }
  WriteLines(folder / "traced.txt", traced);
  const fs::path profile = folder / "profile.db";
  ASSERT_EQ(Wait(Launch(data, profile, folder / "traced.txt")), 0) << "the session runs to its end";
  std::vector<json> between;
  for (size_t i = 0; i <= session.size(); ++i) {
    json dump = ReadDump(folder / ("state_" + std::to_string(i) + ".json"));
    ASSERT_FALSE(dump.is_discarded()) << i;
    between.push_back(Progress(dump));
  }
  ASSERT_EQ(between.back()["getCardNum"], 12) << "eleven cards were bought";
  ASSERT_NE(between.front(), between.back());

  // How long the session takes without the tracing: the kills fall within that time.
  WriteLines(folder / "session.txt", session);
  WriteLines(folder / "reopen.txt", {"dump " + (folder / "reopened.json").string()});
  RemoveProfile(profile);
  auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(Wait(Launch(data, profile, folder / "session.txt")), 0);
  const auto runTime = std::chrono::steady_clock::now() - started;
  std::mt19937 random(20261224);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(runTime).count();
  std::uniform_int_distribution<long> at(0, span);
  int interrupted = 0;
  const int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    RemoveProfile(profile);
    pid_t pid = Launch(data, profile, folder / "session.txt");
    long delay = at(random);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    kill(pid, SIGKILL);
    if (Wait(pid) == -SIGKILL) ++interrupted;

    SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay) + " us");
    ASSERT_EQ(Wait(Launch(data, profile, folder / "reopen.txt")), 0) << "the game starts on what the kill left";
    json found = Progress(ReadDump(folder / "reopened.json"));
    // A kill before the first start was stored leaves nothing: the reopened game is then a new player.
    bool agrees = std::find(between.begin(), between.end(), found) != between.end();
    EXPECT_TRUE(agrees) << "the profile is out of step: gold " << found["gold"] << ", counter " << found["getCardNum"]
                        << ", cards " << CardsOn(found).dump();
  }
  EXPECT_GT(interrupted, kRounds / 3) << "the kills should land while the session runs";
}
