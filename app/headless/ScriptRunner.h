#pragma once
// Plays a parsed scenario script against a running session: taps and drags go through the real
// input and event systems, waits advance game time, dumps describe the game as JSON.
#include <iosfwd>
#include <string>

#include "app/headless/Script.h"

namespace mbapp {

class GameSession;

class ScriptRunner {
 public:
  ScriptRunner(GameSession& session, std::ostream& messages);
  // 0 when every command ran; 2 at the first failing command, with the reason printed.
  int Run(const ParsedScript& script);

 private:
  bool Execute(const ScriptCommand& c, std::string& error);
  bool Tap(const std::string& name, std::string& error);
  bool Drag(const std::string& from, const std::string& to, std::string& error);
  bool PointOf(const std::string& name, float& x, float& y, std::string& error);
  bool Dump(const std::string& file, std::string& error);
  GameSession& session_;
  std::ostream& messages_;
};

}  // namespace mbapp
