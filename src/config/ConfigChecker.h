#pragma once
// Checks a configuration file against every link and rule the game relies on: ids that records
// name exist, heroes are complete, levels are covered, the daily systems have what they need,
// and the templates that records name exist under the data folder.
#include <functional>
#include <iosfwd>
#include <string>

#include "config/ConfigIssue.h"
#include "config/GameDate.h"

struct GameDateReadResult;

class ConfigChecker {
 public:
  // Whether a template resource path (without ".json") has a file.
  using TemplateExists = std::function<bool(const std::string& path)>;

  // Every problem of the data, in list order.
  static ConfigIssues Check(const GameDate& data, const TemplateExists& templateExists);
  // The rules without which the game cannot be played (also part of Check); the game refuses a
  // file that breaks one of them.
  static ConfigIssues CheckPlayable(const GameDate& data);
  // The reader's type errors and absent keys, then Check's problems (for a parsed file).
  static ConfigIssues CheckRead(const GameDateReadResult& read, const TemplateExists& templateExists);
  // True when "<path>.json" is a file under the data folder.
  static bool TemplateFileExists(const std::string& path);
};

// The check-config command: reads FILE (the shipped "myjson/game_config.json" when empty),
// prints one line per problem and a summary. Returns 0 when clean, 1 when not, 2 when the file
// cannot be read or is not a JSON object.
int RunCheckConfig(const std::string& file, std::ostream& out);
