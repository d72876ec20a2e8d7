// Which renderer runs and how it says so: the forced software request, the fallback when no
// OpenGL context can be made (in this process and in the program), and the option's words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/ScratchFolder.h"
#include "engine/log/Log.h"
#include "engine/render/HeadlessGl.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RendererChoice.h"
#include "engine/resources/AssetPath.h"
#include "render/RenderTestScene.h"
#include "support/ProgramRun.h"

using namespace engine;

namespace {

// Puts the process's renderer state back whatever a test did to it.
struct ChoiceGuard {
  ChoiceGuard() {
    AssetPath::SetRoot(MB_SOURCE_ASSETS);
    RendererChoice::ForgetAnnouncement();
  }
  ~ChoiceGuard() {
    HeadlessGl::BlockForTesting("");
    RendererChoice::ForgetAnnouncement();
  }
};

std::string RunProgram(const std::string& args, const char* env, int* code) {
  ScratchFolder dir;
  // The choice under test is the program's own: a renderer set for the whole test run must not decide it.
  *code = testsupport::RunCommand("env -u MB_RENDERER " + std::string(env ? env : "") + " " + MB_PROGRAM +
                                      " --headless --frames 2 --profile " + (dir / "p.db").string() + " --screenshot " +
                                      (dir / "shot.png").string() + " " + args,
                                  dir / "out.txt");
  const bool shot = std::filesystem::exists(dir / "shot.png");
  return ScratchFolder::Read(dir / "out.txt") + (shot ? "" : "\n(no screenshot written)");
}

}  // namespace

TEST(RendererChoice, ParsesTheOptionsWords) {
  RendererRequest r = RendererRequest::Auto;
  EXPECT_TRUE(RendererChoice::Parse("gl", r));
  EXPECT_EQ(r, RendererRequest::OpenGL);
  EXPECT_TRUE(RendererChoice::Parse("software", r));
  EXPECT_EQ(r, RendererRequest::Software);
  EXPECT_TRUE(RendererChoice::Parse("auto", r));
  EXPECT_EQ(r, RendererRequest::Auto);
  EXPECT_FALSE(RendererChoice::Parse("vulkan", r));
  EXPECT_EQ(r, RendererRequest::Auto) << "a bad word leaves the request alone";
}

TEST(RendererChoice, WithoutOpenGlTheSoftwareRendererDrawsAndSaysWhy) {
  ChoiceGuard guard;
  HeadlessGl::BlockForTesting("no context in this test");
  LogCapture log;
  rendertest::TestScene ts;
  OffscreenRenderer off(rendertest::kWidth, rendertest::kHeight, RendererRequest::OpenGL);
  ASSERT_TRUE(off.ok()) << off.error();
  EXPECT_EQ(off.kind(), RendererKind::Software);
  EXPECT_EQ(off.fallbackReason(), "no context in this test");
  EXPECT_TRUE(log.Contains("renderer: software (SDL), OpenGL unavailable: no context in this test"))
      << ::testing::PrintToString(log.texts());
  ts.scene.Step(0.02f);
  off.Render(ts.scene);
  Vec3 top = ts.camera->WorldToScreenPoint({0, 1, 0});
  Color c = off.PixelAt(static_cast<int>(top.x), static_cast<int>(top.y));
  EXPECT_GT(c.r, 0.55f) << "the fallback still draws the red box";
  // One line per change of renderer, not one per frame.
  OffscreenRenderer again(32, 32, RendererRequest::OpenGL);
  size_t lines = 0;
  for (const auto& t : log.texts()) lines += t.rfind("renderer:", 0) == 0 ? 1 : 0;
  EXPECT_EQ(lines, 1u);
}

TEST(RendererChoice, SoftwareAskedForIsSaidSo) {
  ChoiceGuard guard;
  LogCapture log;
  OffscreenRenderer off(32, 32, RendererRequest::Software);
  ASSERT_TRUE(off.ok());
  EXPECT_EQ(off.kind(), RendererKind::Software);
  EXPECT_TRUE(off.fallbackReason().empty());
  EXPECT_TRUE(log.Contains("renderer: software (SDL), as asked")) << ::testing::PrintToString(log.texts());
}

TEST(RendererChoice, ProgramFallsBackWhenEglHasNoDriverAndTheOptionForcesEither) {
  int code = 0;
  // glvnd finds no EGL driver at all: the context cannot be made, the screenshot still is.
  std::string out = RunProgram("", "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl.json", &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("renderer: software (SDL), OpenGL unavailable:"), std::string::npos) << out;
  EXPECT_EQ(out.find("no screenshot"), std::string::npos) << out;

  out = RunProgram("--renderer software", nullptr, &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("renderer: software (SDL), as asked"), std::string::npos) << out;

  out = RunProgram("--renderer gl", nullptr, &code);
  EXPECT_EQ(code, 0) << out;
  if (out.find("OpenGL unavailable") != std::string::npos) {
    GTEST_SKIP() << "no OpenGL context on this machine; the program fell back to software: " << out;
  }
  EXPECT_NE(out.find("renderer: OpenGL ("), std::string::npos) << out;
}
