/*
 * Drives a real GameWindow on a private X server by queueing SDL events and stepping RunFrame by
 * hand, then checks listener counts, pixels of the drawn frame and overlay state. Events take
 * effect only when a later RunFrame handles them, so each check follows at least one frame.
 * Positions start in the scene's screen space, where the UI is laid out, and pass through the
 * bridge's ToWindow before they go into a mouse event.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/window/GameWindow.h"
#include "engine/console/DebugConsole.h"
#include "engine/input/Input.h"
#include "engine/resources/AssetPath.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "window/VirtualDisplay.h"

using namespace engine;
using mbapp::GameWindow;

namespace {

// Compares red, green and blue separately and ignores alpha. Channels run from 0 to 1, so a
// difference under 0.08, about 20 steps of 255, still counts as the same colour.
bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.08f && std::fabs(a.g - b.g) < 0.08f && std::fabs(a.b - b.b) < 0.08f;
}

// Takes window coordinates, not scene ones, and drops their fraction. SDL copies the event into
// its queue, so the local one may go out of scope; nothing reacts until the next RunFrame.
void PushButton(SDL_Window* w, Uint32 type, Vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = SDL_GetWindowID(w);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  SDL_PushEvent(&e);
}

// Fills in both the physical scancode and the key symbol that the current layout gives it, so a
// handler may look at either. Only the press is queued, with no release after it.
void PushKey(SDL_Window* w, SDL_Scancode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(w);
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  SDL_PushEvent(&e);
}

}  // namespace

// Follows one click from the SDL queue to a changed pixel, then uses the same window for the
// overlay and for quitting. The display is declared before the window, so it is destroyed after it
// and the server outlives its client.
TEST(GameWindow, ClickOnAButtonThroughWindowEventsPressesIt) {
  windowtest::VirtualDisplay display;
  std::string why;
  if (!display.Start(why)) GTEST_SKIP() << why;
  // SDL reads this when its video starts, so it must be set before Open(); the window then goes to
  // the private server.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  AssetPath::SetRoot(MB_SOURCE_ASSETS);

  Scene scene;
  scene.System<Input>();
  scene.System<EventSystem>();
  Node* canvas = scene.CreateNode("Canvas");
  canvas->AddComponent<UIRect>();
  canvas->AddComponent<Canvas>();
  Node* btn = scene.CreateNode("btn", canvas);
  auto* rect = btn->AddComponent<UIRect>();
  rect->sizeDelta = {300, 160};
  rect->SetAnchoredPosition({0, -200});
  auto* img = btn->AddComponent<Image>();
  const Color green = Color::FromHex("#3FB93A"), red = Color::FromHex("#E8403A");
  img->color = green;
  int presses = 0;
  // The listener both counts and recolours, so the test can tell that the press arrived and that
  // its result was drawn.
  btn->AddComponent<Button>()->AddListener([&] {
    ++presses;
    img->color = red;
  });

  mbapp::WindowOptions options;
  // 360 by 640 has the same shape as the 720 by 1280 layout: 640 * 720 / 1280 = 360. The column
  // fills the window and leaves no bars, which is why the scene's width can be compared with the
  // window's below.
  options.width = 360;
  options.height = 640;
  options.fitToDesktop = false;
  options.vsync = false;
  GameWindow window(options);
  ASSERT_TRUE(window.Open(&why)) << why;
  window.SetKeepFrames(true);
  // Layout and drawing need to have run before the button's centre and its pixel are read.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.RunFrame(scene, 1.0f / 60));
  EXPECT_EQ(scene.screenSize().x, window.screenSize().x) << "the window sets the scene's screen";

  Vec2 centre = rect->ScreenCenter();
  EXPECT_TRUE(Near(window.FramePixel(centre), green));
  Vec2 at = window.bridge().ToWindow(centre);
  SDL_WarpMouseInWindow(window.sdlWindow(), static_cast<int>(at.x), static_cast<int>(at.y));
  // Press and release go into separate frames here, so the count can be checked while the button
  // is still held.
  PushButton(window.sdlWindow(), SDL_MOUSEBUTTONDOWN, at);
  ASSERT_TRUE(window.RunFrame(scene, 1.0f / 60));
  EXPECT_EQ(presses, 0) << "a button fires on release";
  PushButton(window.sdlWindow(), SDL_MOUSEBUTTONUP, at);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(window.RunFrame(scene, 1.0f / 60));
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(Near(window.FramePixel(centre), red)) << "the listener's effect is on screen";

  // A click beside the button does nothing.
  Vec2 beside = window.bridge().ToWindow({centre.x, centre.y + 200});
  // Both halves of the click are queued before a single frame, so that one frame has to handle
  // them in order.
  PushButton(window.sdlWindow(), SDL_MOUSEBUTTONDOWN, beside);
  PushButton(window.sdlWindow(), SDL_MOUSEBUTTONUP, beside);
  ASSERT_TRUE(window.RunFrame(scene, 1.0f / 60));
  EXPECT_EQ(presses, 1);

  // The console shows the game's Chinese log lines and tips, not question marks.
  for (const char* line : {"开始加载", "OnParticleSystemStopped  粒子停止", "金币不足", "空位不足", "无法打开！"})
    EXPECT_TRUE(window.overlay().CanShow(line)) << line;
  EXPECT_TRUE(window.overlay().CanShow("level 12"));

  // F1 opens the overlay; its console runs registered commands and names unknown ones.
  PushKey(window.sdlWindow(), SDL_SCANCODE_F1);
  ASSERT_TRUE(window.RunFrame(scene, 1.0f / 60));
  EXPECT_TRUE(window.overlay().visible());
  int bumped = 0;
  // The command captures a local by reference while the console is a shared instance, so it has to
  // be unregistered before this test returns. The spaces around "bump 5" check that the line is
  // trimmed before it is split.
  DebugConsole::Instance().Register("bump", "adds to a counter", [&](int n) { bumped += n; });
  EXPECT_EQ(window.overlay().ExecuteLine("  bump 5 "), "ok");
  EXPECT_EQ(bumped, 5);
  EXPECT_EQ(window.overlay().ExecuteLine("nosuchcommand 3"), "unknown command: nosuchcommand");
  DebugConsole::Instance().Unregister("bump");
  EXPECT_EQ(window.overlay().consoleLines().back(), "unknown command: nosuchcommand");
  ASSERT_TRUE(window.RunFrame(scene, 1.0f / 60)) << "draws with the overlay open";
  // The grave key closes the overlay that F1 opened.
  PushKey(window.sdlWindow(), SDL_SCANCODE_GRAVE);
  ASSERT_TRUE(window.RunFrame(scene, 1.0f / 60));
  EXPECT_FALSE(window.overlay().visible());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window.RunFrame(scene, 1.0f / 60)) << "closing the window ends the loop";
  window.Close();
  unsetenv("SDL_VIDEODRIVER");
}

// A landscape window keeps the phone's portrait layout in a centred column between dark bars;
// presses land where the game drew its buttons.
TEST(GameWindow, ALandscapeWindowLetterboxesThePortraitLayout) {
  // Declared ahead of the window for the same reason as above: the server must still be there when
  // the window is torn down.
  windowtest::VirtualDisplay display;
  std::string why;
  if (!display.Start(why)) GTEST_SKIP() << why;
  setenv("SDL_VIDEODRIVER", "x11", 1);
  AssetPath::SetRoot(MB_SOURCE_ASSETS);

  Scene scene;
  scene.System<Input>();
  scene.System<EventSystem>();
  Node* canvas = scene.CreateNode("Canvas");
  canvas->AddComponent<UIRect>();
  canvas->AddComponent<Canvas>();
  Node* btn = scene.CreateNode("btn", canvas);
  auto* rect = btn->AddComponent<UIRect>();
  rect->sizeDelta = {300, 160};
  rect->SetAnchoredPosition({0, -200});
  const Color green = Color::FromHex("#3FB93A");
  btn->AddComponent<Image>()->color = green;
  int presses = 0;
  btn->AddComponent<Button>()->AddListener([&] { ++presses; });

  mbapp::WindowOptions options;
  // For a 640 by 360 screen the column is 360 * 720 / 1280 = 202.5, rounded to 203, and starts
  // near (640 - 203) / 2 = 218.5.
  options.width = 640;
  options.height = 360;
  options.fitToDesktop = false;
  options.vsync = false;
  GameWindow window(options);
  ASSERT_TRUE(window.Open(&why)) << why;
  window.SetKeepFrames(true);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.RunFrame(scene, 1.0f / 60));
  Rect column = window.viewport();
  EXPECT_EQ(column.width, std::round(window.screenSize().y * 720 / 1280));
  EXPECT_NEAR(column.x, (window.screenSize().x - column.width) / 2, 1.0f) << "centred";
  EXPECT_EQ(scene.screenSize().x, column.width) << "the game lays out for the column, not the window";
  EXPECT_EQ(scene.screenSize().y, window.screenSize().y);

  // Scene coordinates count from the column's left edge, so the centre needs no offset here;
  // ToWindow adds it for the mouse event.
  Vec2 centre = rect->ScreenCenter();
  EXPECT_TRUE(Near(window.FramePixel(centre), green));
  // A negative x lies left of the column; half the column's offset lands in the middle of the left
  // bar.
  Color bar = window.FramePixel({-column.x / 2, 100});
  EXPECT_LT(bar.r + bar.g + bar.b, 0.4f) << "a dark bar beside the column";

  Vec2 at = window.bridge().ToWindow(centre);
  PushButton(window.sdlWindow(), SDL_MOUSEBUTTONDOWN, at);
  ASSERT_TRUE(window.RunFrame(scene, 1.0f / 60));
  PushButton(window.sdlWindow(), SDL_MOUSEBUTTONUP, at);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(window.RunFrame(scene, 1.0f / 60));
  EXPECT_EQ(presses, 1);
  // The same place in the window without the offset would be in the bar: nothing happens there.
  Vec2 offBar = window.bridge().ToWindow({centre.x - column.x - 1, centre.y});
  // With the button centred at about 101.5 in a 203 wide column, x becomes 101.5 - 218.5 - 1 =
  // -118, well inside the left bar. The count must stay at 1.
  PushButton(window.sdlWindow(), SDL_MOUSEBUTTONDOWN, offBar);
  PushButton(window.sdlWindow(), SDL_MOUSEBUTTONUP, offBar);
  ASSERT_TRUE(window.RunFrame(scene, 1.0f / 60));
  EXPECT_EQ(presses, 1);
}
