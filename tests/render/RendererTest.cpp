/*
 * Draws a small prepared scene offscreen and judges the renderer by the colours of single pixels
 * or by pixel counts in a rectangle. A test changes some nodes, calls Draw, then turns a node or a
 * world point into screen coordinates and reads the pixel there. Reads see the last frame drawn,
 * so a change shows up after another Draw and not before. Screen y grows upwards, so a small y
 * fraction is near the bottom of a rectangle. GoogleTest builds a fresh fixture per test, so scene
 * changes do not leak from one to the next.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/AssetPath.h"
#include "render/RenderTestScene.h"

using namespace engine;
using namespace rendertest;

namespace {

// Compares channel by channel and ignores alpha. The default 0.08 is about 20 steps of 255.
bool Near(Color a, Color b, float tol = 0.08f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// Limits instead of one exact colour, so that the box's top and front may differ in shade and
// still pass.
bool Reddish(Color c) { return c.r > 0.55f && c.g < 0.35f && c.b < 0.35f; }

class RendererTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws with a renderer
  // that failed to start.
  void SetUp() override { ASSERT_TRUE(off.ok()) << off.error(); }
  void Draw() {
    ts.scene.Step(0.02f);
    off.Render(ts.scene);
  }
  // Cuts the fraction off: 12.9 reads pixel 12.
  Color At(Vec2 p) { return off.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // A point inside a node's screen rectangle, by fractions of its size.
  Vec2 Inside(Node* n, float fx, float fy) {
    // The rectangle is read at the time of the call, and the node must have a UIRect. Fractions
    // below 0 or above 1 are allowed and give points outside the node, which the tests use to look
    // just past an edge.
    Rect r = n->GetComponent<UIRect>()->ScreenRect();
    return {r.x + r.width * fx, r.y + r.height * fy};
  }
  int CountPixels(Rect r, const std::function<bool(Color)>& pred) {
    int n = 0;
    // The far edges are left out: x = 10.6 with width 5 visits pixels 10 to 14.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (pred(off.PixelAt(x, y))) ++n;
    return n;
  }

  // The renderer reads the sprite table when it is made, so the data folder is set first.
  struct DataRoot {
    DataRoot() { AssetPath::SetRoot(MB_SOURCE_ASSETS); }
  } root;
  // Members are built in the order they are declared, so root has to stay above off or the
  // renderer would start without its data folder.
  TestScene ts;
  OffscreenRenderer off{kWidth, kHeight};
};

const Color kGreen = Color::FromHex("#3FB93A");

}  // namespace

TEST_F(RendererTest, ButtonColourFillsItsRoundedRectangleOnly) {
  Draw();
  EXPECT_TRUE(Near(At(Inside(ts.button, 0.04f, 0.5f)), kGreen)) << "left edge, clear of the label";
  EXPECT_TRUE(Near(At(Inside(ts.button, 0.5f, 0.06f)), kGreen)) << "bottom edge";
  EXPECT_FALSE(Near(At(Inside(ts.button, -0.03f, 0.5f)), kGreen)) << "just left of the button";
  // This point is within the bounding rectangle but outside the corner's arc, so a button drawn
  // with square corners fails here.
  EXPECT_FALSE(Near(At(Inside(ts.button, 0.005f, 0.01f)), kGreen)) << "the rounded-off corner";
}

TEST_F(RendererTest, TextIsDrawnInsideItsRect) {
  auto white = [](Color c) { return c.r > 0.92f && c.g > 0.92f && c.b > 0.92f; };
  Draw();
  Rect box = ts.label->GetComponent<UIRect>()->ScreenRect();
  int withText = CountPixels(box, white);
  EXPECT_GT(withText, 150);
  // Zero white pixels without text also proves that nothing else in the box is white, so the first
  // count came from the glyphs alone.
  ts.label->GetComponent<Text>()->text = "";
  Draw();
  EXPECT_EQ(CountPixels(box, white), 0);
  ts.label->GetComponent<Text>()->text = "开始开始开始";  // wider: more glyph pixels
  Draw();
  EXPECT_GT(CountPixels(box, white), withText);
}

// The sample points come from the camera's own projection, so this checks that drawing and
// WorldToScreenPoint agree.
TEST_F(RendererTest, BoxAppearsWhereTheCameraProjectsIt) {
  Draw();
  Vec3 top = ts.camera->WorldToScreenPoint({0, 1, 0});
  Vec3 front = ts.camera->WorldToScreenPoint({0, 0.5f, -0.5f});
  EXPECT_TRUE(Reddish(At({top.x, top.y}))) << "top face";
  EXPECT_TRUE(Reddish(At({front.x, front.y + 3}))) << "front face";
  // Level with the middle of the front face but 0.9 to the side, past the edge of the box.
  Vec3 beside = ts.camera->WorldToScreenPoint({0.9f, 0.5f, -0.5f});
  EXPECT_FALSE(Reddish(At({beside.x, beside.y})));
  ts.redBox->SetActive(false);
  Draw();
  EXPECT_FALSE(Reddish(At({top.x, top.y}))) << "an inactive node is not drawn";
}

TEST_F(RendererTest, NearerObjectCoversFartherOne) {
  // One unit deep around z = -1.5, the blocker ends at z = -1, in front of the red face at -0.5.
  // It is created after the red box, so painting in creation order would pass this half; the
  // second half, with the blocker behind, catches that.
  Node* blue = ts.AddMesh("blocker", MeshShape::Box, {0, 0.5f, -1.5f}, {1, 1, 1}, Color::FromHex("#2050F0"));
  Draw();
  // The bottom of the red box's front face, which the blocker stands in front of.
  Vec3 p = ts.camera->WorldToScreenPoint({0, 0.15f, -0.5f});
  Color c = At({p.x, p.y});
  EXPECT_GT(c.b, 0.6f);
  EXPECT_LT(c.r, 0.3f);
  // Moved behind the red box, the blocker is hidden where the two overlap.
  blue->SetLocalPosition({0, 0.5f, 1.2f});
  Draw();
  Vec3 q = ts.camera->WorldToScreenPoint({0, 1, 0.35f});  // the back of the red top, over the blocker
  EXPECT_TRUE(Reddish(At({q.x, q.y})));
}

TEST_F(RendererTest, CameraDrawsOnlyTheLayersItSees) {
  Vec3 top = ts.camera->WorldToScreenPoint({0, 1, 0});
  // The box stays active and in place; its layer alone takes it out of the main camera's view.
  ts.redBox->SetLayer(kShowcaseLayer);
  Draw();
  EXPECT_FALSE(Reddish(At({top.x, top.y})));
}

TEST_F(RendererTest, RenderTextureCameraShowsInsideTheRawImage) {
  // Zero means the showcase camera has not drawn yet; the check after Draw expects the number to
  // have moved.
  EXPECT_EQ(ts.showcase->renderedFrame, 0u);
  Draw();
  Color c = At(Inside(ts.picture, 0.5f, 0.5f));
  EXPECT_GT(c.r, 0.6f);
  EXPECT_GT(c.g, 0.5f);
  EXPECT_LT(c.b, 0.35f) << "the yellow showcase cube";
  EXPECT_TRUE(Near(At(Inside(ts.picture, 0.03f, 0.97f)), Color::FromHex("#2B2F45"))) << "its camera's clear colour";
  EXPECT_GT(ts.showcase->renderedFrame, 0u);
  // The uv rectangle picks a part of the texture: the top-left corner is background only.
  ts.picture->GetComponent<RawImage>()->uvRect = {0, 0.8f, 0.2f, 0.2f};
  Draw();
  EXPECT_TRUE(Near(At(Inside(ts.picture, 0.5f, 0.5f)), Color::FromHex("#2B2F45")));
}

TEST_F(RendererTest, FillMethodsKeepThePartTheyName) {
  // Both points are fractions of the clock's rectangle. A negative filled.x says that no part is
  // filled, so that check is skipped.
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Vec2 filled, empty;
  };
  // Horizontal from origin 1 at 0.3 keeps x from 0.7 to 1, so 0.9 is filled and 0.5 is not.
  // Radial360 turns clockwise, from the top for origin 0 and from the right for origin 1: a
  // quarter from the top fills the upper right, and three quarters leave just the upper left
  // empty.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {FillMethod::Horizontal, 1, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {FillMethod::Vertical, 0, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
      {FillMethod::Vertical, 1, 0.25f, {0.5f, 0.9f}, {0.5f, 0.5f}},
      {FillMethod::Radial360, 0, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
      {FillMethod::Radial360, 0, 0.25f, {0.75f, 0.75f}, {0.75f, 0.25f}},
      {FillMethod::Radial360, 0, 0.75f, {0.25f, 0.25f}, {0.25f, 0.75f}},
      {FillMethod::Radial360, 1, 0.25f, {0.75f, 0.25f}, {0.75f, 0.75f}},
      {FillMethod::Radial360, 0, 0.0f, {-1, -1}, {0.75f, 0.75f}},
  };
  const Color blue = Color::FromHex("#2E8BEA");
  auto* img = ts.clock->GetComponent<Image>();
  // One image serves all cases, so each sets all three fill fields and nothing is left over from
  // the case before.
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    Draw();
    SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount "
                                      << c.amount);
    if (c.filled.x >= 0) {
      EXPECT_TRUE(Near(At(Inside(ts.clock, c.filled.x, c.filled.y)), blue));
    }
    EXPECT_FALSE(Near(At(Inside(ts.clock, c.empty.x, c.empty.y)), blue));
  }
}

TEST_F(RendererTest, ScrollViewClipsItsContent) {
  const Color purple = Color::FromHex("#9B5DE5");
  Draw();
  Rect vp = ts.viewport->GetComponent<UIRect>()->ScreenRect();
  // The row straddles the viewport's lower edge, its top in view and its bottom cut off. The two
  // asserts below prove this first, so a changed layout fails there and not as a puzzling colour.
  Vec2 inside = Inside(ts.rowOutside, 0.5f, 0.9f), outside = Inside(ts.rowOutside, 0.5f, 0.1f);
  ASSERT_TRUE(vp.Contains(inside));
  ASSERT_FALSE(vp.Contains(outside));
  EXPECT_TRUE(Near(At(inside), purple));
  EXPECT_FALSE(Near(At(outside), purple));
}

TEST_F(RendererTest, CanvasGroupAlphaAndSortingOrder) {
  ts.button->AddComponent<CanvasGroup>()->alpha = 0;
  Draw();
  EXPECT_FALSE(Near(At(Inside(ts.button, 0.04f, 0.5f)), kGreen)) << "a group at alpha 0 hides its widgets";
  // Shown again, because the order -1 case below needs a visible green button.
  ts.button->GetComponent<CanvasGroup>()->alpha = 1;

  struct Case {
    int order;
    bool overlayWins;
  };
  Node* overlay = ts.scene.CreateNode("overlay");
  overlay->AddComponent<UIRect>();
  auto* overlayCanvas = overlay->AddComponent<Canvas>();
  // The sheet has to cover the sampled point of the button, or order 5 would still find green
  // there.
  Node* sheet = ts.AddRect(overlay, "sheet", {0, -480}, {400, 200});
  sheet->AddComponent<Image>()->color = Color::FromHex("#F0F040");
  // The button's own canvas must sort between -1 and 5 for the two cases to differ.
  for (Case c : {Case{5, true}, Case{-1, false}}) {
    overlayCanvas->sortingOrder = c.order;
    Draw();
    EXPECT_EQ(Near(At(Inside(ts.button, 0.04f, 0.5f)), kGreen), !c.overlayWins) << "order " << c.order;
  }
}

TEST_F(RendererTest, SpritesWithoutFilesAreDrawnFromTheTable) {
  // A child of the button and drawn over it, so green at the sampled point means the mark left it
  // untouched.
  Node* mark = ts.AddRect(ts.button, "mark", {0, 0}, {300, 110});
  auto* img = mark->AddComponent<Image>();
  img->sprite = "Texture/UI/touming";
  Draw();
  EXPECT_TRUE(Near(At(Inside(ts.button, 0.04f, 0.5f)), kGreen)) << "the transparent sprite draws nothing";
  img->sprite = "Texture/UI/someSpriteNobodyListed";
  Draw();
  EXPECT_FALSE(Near(At(Inside(ts.button, 0.3f, 0.5f)), kGreen)) << "an unknown sprite still gets a look";
}

TEST_F(RendererTest, LiveParticlesAreDrawnAsSoftDots) {
  ts.scene.System<ParticleWorld>();
  Node* fx = ts.scene.CreateNode("sparks");
  fx->SetPosition({-1.5f, 2, -3});
  auto* ps = fx->AddComponent<ParticleSystem>();
  // Without this the first Draw could already show particles, and the check before Emit would
  // fail.
  ps->playOnAwake = false;
  ps->shape = ParticleShape::Point;
  // No speed and a point shape keep the particles on the node, and a life of 10 far outlasts a
  // step of 0.02, so the projected position stays right.
  ps->startSpeed = 0;
  ps->startSize = 0.6f;
  ps->startLifetime = 10;
  ps->startColor = Color::FromHex("#FF30FF");
  ps->endColor = ps->startColor;
  auto magenta = [](Color c) { return c.r > 0.8f && c.g < 0.45f && c.b > 0.8f; };
  Vec3 at = ts.camera->WorldToScreenPoint(fx->position());
  Draw();
  EXPECT_FALSE(magenta(At({at.x, at.y})));
  ps->Emit(3);
  Draw();
  EXPECT_TRUE(magenta(At({at.x, at.y})));
  // A full dot size away from the centre, where even a square of side 0.6 would not reach.
  Vec3 edge = ts.camera->WorldToScreenPoint(fx->position() + Vec3{0.6f, 0, 0});
  EXPECT_FALSE(magenta(At({edge.x, edge.y}))) << "a dot, no bigger than its size";
}

TEST_F(RendererTest, GeometryThroughTheNearPlaneIsClipped) {
  // A floor just under the camera reaches behind it; clipped, it covers the whole view.
  ts.AddMesh("roof", MeshShape::Plane, {0, 7.5f, 0}, {200, 0, 200}, Color::FromHex("#D04080"));
  Draw();
  const Color pink = Color::FromHex("#D04080");
  // The two bottom corners and a point 30% of the way up. The tolerance is wide because the
  // floor's shade may differ from its plain colour.
  for (Vec2 p : {Vec2{5, 5}, Vec2{kWidth - 5.0f, 5}, Vec2{kWidth * 0.5f, kHeight * 0.3f}})
    EXPECT_TRUE(Near(At(p), pink, 0.3f)) << p.x << "," << p.y;
}

TEST_F(RendererTest, ScreenshotFileHoldsTheFrame) {
  // One folder per process: the software run of this test may go at the same time.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("mb_render_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string file = (dir / "frame.png").string();
  std::string error;
  ASSERT_TRUE(RenderSceneToPng(ts.scene, kWidth, kHeight, file, &error)) << error;
  // The loaded surface belongs to the test and is freed below.
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, kWidth);
  EXPECT_EQ(loaded->h, kHeight);
  SDL_FreeSurface(loaded);
  // The folder "missing" was never created, so saving must fail and name the path in the error,
  // not create the folder.
  EXPECT_FALSE(RenderSceneToPng(ts.scene, 64, 64, (dir / "missing" / "x.png").string(), &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}
