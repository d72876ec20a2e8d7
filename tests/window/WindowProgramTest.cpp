// The program itself with its window, as a player starts it: on a private X server, until its
// first Main frame is on screen (MB_STARTUP_PROBE makes it say so and close), twice on one
// profile.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "window/VirtualDisplay.h"

namespace {

struct ProgramRun {
  int code = -1;
  std::string output;
};

ProgramRun StartProgram(const std::filesystem::path& dir) {
  const std::filesystem::path out = dir / "out.txt";
  const std::string cmd = "MB_STARTUP_PROBE=1 timeout 120 " + std::string(MB_PROGRAM) + " --profile " +
                          (dir / "profile.db").string() + " >" + out.string() + " 2>&1";
  ProgramRun r;
  const int status = std::system(cmd.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(out);
  r.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

}  // namespace

TEST(WindowProgram, StartsToItsMainScreenAndAgainOnTheSameProfile) {
  windowtest::VirtualDisplay display;
  std::string why;
  if (!display.Start(why)) GTEST_SKIP() << why;
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("mb_window_program_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (int start = 1; start <= 2; ++start) {
    ProgramRun r = StartProgram(dir);
    EXPECT_EQ(r.code, 0) << "start " << start << ":\n" << r.output;
    EXPECT_NE(r.output.find("startup: the first Main frame is on screen"), std::string::npos)
        << "start " << start << ":\n"
        << r.output;
    EXPECT_NE(r.output.find("renderer: "), std::string::npos) << r.output;
  }
  EXPECT_TRUE(fs::exists(dir / "profile.db"));
  std::error_code ec;
  fs::remove_all(dir, ec);
}
