/*
 * Feeds hand-made SDL events through the bridge and reads the result from the engine's input.
 * Events only reach the input's visible state through a scene step, so each test sends first,
 * steps, then checks. Positions change on the way: SDL counts window points from the top left, the
 * engine counts pixels from the bottom left.
 */
#include <gtest/gtest.h>

#include "app/window/SdlInputBridge.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

using namespace engine;
using mbapp::SdlInputBridge;

namespace {

// A window of 360 x 640 points drawn at twice the density (720 x 1280 pixels).
struct SdlInputBridgeTest : ::testing::Test {
  Scene scene;
  // Refers to a system owned by the scene, so the scene has to be declared before it.
  Input& input = scene.System<Input>();
  SdlInputBridge bridge;
  SdlInputBridgeTest() { bridge.SetSizes(360, 640, 720, 1280); }

  // Also requires that the bridge accepts the event, which is why the key event at the end calls
  // Forward directly.
  void Send(SDL_Event e) { EXPECT_TRUE(bridge.Forward(e, input)); }
  static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
  }
};

}  // namespace

TEST_F(SdlInputBridgeTest, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
  Vec2 s = bridge.ToScreen(100, 40);
  EXPECT_FLOAT_EQ(s.x, 200);
  // 40 points from the top are 80 pixels at double density, so the height from the bottom is 1200.
  EXPECT_FLOAT_EQ(s.y, 1280 - 80);
  Vec2 back = bridge.ToWindow(s);
  EXPECT_FLOAT_EQ(back.x, 100);
  EXPECT_FLOAT_EQ(back.y, 40);
}

TEST_F(SdlInputBridgeTest, MouseButtonsAndWheel) {
  Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 40));
  // SDL numbers the right button 3, while the engine expects it at index 1. Simply subtracting one
  // would press index 2, which is checked to stay up.
  Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 40));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Send(wheel);
  scene.Step(0.016f);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_FALSE(input.GetMouseButton(2));
  EXPECT_FLOAT_EQ(input.mousePosition().x, 200);
  EXPECT_FLOAT_EQ(input.mousePosition().y, 1200);
  EXPECT_FLOAT_EQ(input.mouseScrollDelta().y, -2) << "a flipped wheel turns back";

  Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 60));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  // The move comes after the release at (120, 60), so its position wins: 150 points become 300
  // pixels, and 320 from the top become 1280 - 640 = 640.
  move.motion.x = 150;
  move.motion.y = 320;
  Send(move);
  scene.Step(0.016f);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FLOAT_EQ(input.mousePosition().x, 300);
  EXPECT_FLOAT_EQ(input.mousePosition().y, 640);
}

TEST_F(SdlInputBridgeTest, FingersAreTouchesAndTheirMouseEchoesAreIgnored) {
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window: 0.5 of 720 is 360, and 0.25 from the
  // top leaves 960 of 1280.
  down.tfinger.x = 0.5f;
  down.tfinger.y = 0.25f;
  Send(down);
  // The echo is accepted but has no effect; had it counted, the pointer would stand at x = 20.
  Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
  scene.Step(0.016f);
  ASSERT_EQ(input.touchCount(), 1);
  Touch t = input.GetTouch(0);
  EXPECT_EQ(t.fingerId, 7);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(t.position.x, 360);
  EXPECT_FLOAT_EQ(t.position.y, 960);
  EXPECT_FLOAT_EQ(input.mousePosition().x, 360) << "the finger drives the pointer, not SDL's echo";

  // Copying the first event keeps finger id 7, so this ends the same touch. An ended touch is
  // still listed after the step that ends it, which lets game code see the Ended phase.
  SDL_Event up = down;
  up.type = SDL_FINGERUP;
  Send(up);
  scene.Step(0.016f);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(bridge.Forward(key, input)) << "not a pointer event";
}
