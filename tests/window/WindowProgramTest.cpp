// The program itself with its window, as a player starts it: on a private X server, until its
// first Main frame is on screen (MB_STARTUP_PROBE makes it say so and close), twice on one
// profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/window/WindowMain.h"
#include "engine/ScratchFolder.h"
#include "support/ProgramRun.h"
#include "window/VirtualDisplay.h"

namespace {

struct ProgramRun {
  int code = -1;
  std::string output;
};

ProgramRun StartProgram(const ScratchFolder& dir, const std::string& profile = "profile.db") {
  ProgramRun r;
  r.code = testsupport::RunCommand(
      "MB_STARTUP_PROBE=1 timeout 120 " + std::string(MB_PROGRAM) + " --profile " + (dir / profile).string(),
      dir / "out.txt");
  r.output = ScratchFolder::Read(dir / "out.txt");
  return r;
}

}  // namespace

TEST(WindowProgram, StartsToItsMainScreenAndAgainOnTheSameProfile) {
  windowtest::VirtualDisplay display;
  std::string why;
  if (!display.Start(why)) GTEST_SKIP() << why;
  ScratchFolder dir;
  for (int start = 1; start <= 2; ++start) {
    ProgramRun r = StartProgram(dir);
    EXPECT_EQ(r.code, 0) << "start " << start << ":\n" << r.output;
    EXPECT_NE(r.output.find(mbapp::kStartupProbeLine), std::string::npos) << "start " << start << ":\n" << r.output;
    EXPECT_NE(r.output.find("renderer: "), std::string::npos) << r.output;
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "profile.db"));
}

// The game starts while the window opens: a start that fails is still reported, and the program
// ends with the start's exit code, not with a window left waiting.
TEST(WindowProgram, AStartThatFailsWhileTheWindowOpensIsReported) {
  windowtest::VirtualDisplay display;
  std::string why;
  if (!display.Start(why)) GTEST_SKIP() << why;
  ScratchFolder dir;
  ProgramRun r = StartProgram(dir, "missing/profile.db");
  EXPECT_NE(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("cannot open"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find(mbapp::kStartupProbeLine), std::string::npos) << r.output;
}
