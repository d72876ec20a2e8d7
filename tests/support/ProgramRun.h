#pragma once
// A shell command run to its end with everything it prints going to a file (the program under
// test, MB_PROGRAM, started as a player or a script would): its exit code, or -1 when it did
// not exit by itself.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

inline int RunCommand(const std::string& command, const std::filesystem::path& output) {
  const std::string cmd = command + " >" + output.string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
