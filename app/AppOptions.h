#pragma once
// Command-line options shared by the window, the headless runner and the tools.
#include <cstdint>
#include <optional>
#include <string>

namespace mbapp {

// The program's name for its folders: the player's data ("~/.local/share/<name>") and the
// installed assets ("<prefix>/share/<name>/assets").
inline constexpr const char* kDataFolderName = "mergebattle";

struct AppOptions {
  bool headless = false;
  bool demo = false;               // headless demo: a few scripted actions and a screenshot
  std::string script;              // scenario script file, "-" for standard input
  std::string profile;             // player database; empty: the user's data folder
  std::optional<uint64_t> seed;    // random seed; unset: from the clock
  std::string dataDir;             // read-only data folder; empty: installed or source assets
  std::string scene;               // scene template to run instead of the game (tests, tools)
  float dt = 1.0f / 60.0f;         // headless frame time
  int64_t frames = -1;             // headless: run this many frames (default: until the script ends)
  std::string screenshot;          // after the frames, write a PNG here
  int width = 720, height = 1280;  // screen size (headless rendering, initial window size)
  std::string renderer = "auto";   // "gl", "software" or "auto" (GL when a context can be made)
  bool autoplay = false;           // the bot plays a career
  int levels = 10;                 // autoplay: the level to reach
  std::string record;              // autoplay: CSV of every battle, for the balance report
  // Crash tests: every profile write and commit of the run, one a line; and the write or commit
  // (counted from 1 over the whole run) right after which the program kills itself.
  std::string writeLog;
  int64_t killAfterWrite = 0;
};

// The data folder: the option, else the installed copy beside the program, else the sources'.
std::string ResolveDataDir(const std::string& option, const char* argv0);

}  // namespace mbapp
