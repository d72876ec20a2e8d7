/*
 * Checks where widgets land on screen and whether a node can be seen or pressed there. Expected
 * values are worked out by hand in screen pixels, with y growing upward from the bottom edge.
 * Layout runs either in a scene step or inside a query such as the draw list, so some tests change
 * state and ask again without stepping. World nodes go through a camera instead of a rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.h"
#include "engine/camera/Camera.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/UIDrawList.h"

using namespace engine;
using uitest::kDt;
using uitest::UIFixture;

namespace {

// The tolerance of a hundredth of a pixel absorbs float rounding from scales such as the square
// root of 2.
void ExpectRect(const engine::Rect& r, float x, float y, float w, float h, const char* what) {
  EXPECT_NEAR(r.x, x, 1e-2) << what;
  EXPECT_NEAR(r.y, y, 1e-2) << what;
  EXPECT_NEAR(r.width, w, 1e-2) << what;
  EXPECT_NEAR(r.height, h, 1e-2) << what;
}

// sizeDelta is added to the span between the anchors: with both anchors on one point it is the
// size itself, while on a stretched axis it is the difference from the parent, so -40 means 40
// units narrower.
UIRect* Anchored(UIFixture& f, Node* parent, const char* name, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 sizeDelta,
                 Vec2 pos) {
  Node* n = f.scene.CreateNode(name, parent);
  auto* r = n->AddComponent<UIRect>();
  r->anchorMin = aMin;
  r->anchorMax = aMax;
  r->pivot = pivot;
  r->sizeDelta = sizeDelta;
  r->SetAnchoredPosition(pos);
  return r;
}

}  // namespace

TEST(UILayout, AnchoredWidgetsKeepTheirPlaceWhenTheScreenChanges) {
  UIFixture f;
  UIRect* corner = Anchored(f, f.canvas, "corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-20, -20});
  UIRect* bar = Anchored(f, f.canvas, "bar", {0, 0}, {1, 0}, {0.5f, 0}, {-40, 80}, {0, 10});
  UIRect* centre = Anchored(f, f.canvas, "centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 100});
  UIRect* badge = Anchored(f, corner->node(), "badge", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0});

  struct Screen {
    Vec2 size;
    float scale;  // canvas pixels per unit, matching width and height halfway
  };
  // The scale is the square root of (width / 720) * (height / 1280): 1440 x 1280 gives sqrt(2 *
  // 1), and 1280 x 720 gives 1 because the two ratios cancel. The last entry repeats the first, so
  // no drift may be left by the sizes between.
  const Screen screens[] = {
      {{720, 1280}, 1}, {{1080, 1920}, 1.5f}, {{1280, 720}, 1}, {{1440, 1280}, std::sqrt(2.0f)}, {{720, 1280}, 1}};
  for (const Screen& s : screens) {
    f.scene.SetScreenSize(s.size);
    f.scene.Step(kDt);  // the event system lays the UI out
    float W = s.size.x, H = s.size.y, k = s.scale;
    ExpectRect(corner->ScreenRect(), W - 20 * k - 100 * k, H - 20 * k - 50 * k, 100 * k, 50 * k, "top-right corner");
    // At 1080 x 1920 the scale is 1.5, so the bar starts at (30, 15) and measures 1020 x 120.
    ExpectRect(bar->ScreenRect(), 20 * k, 10 * k, W - 40 * k, 80 * k, "bottom bar stretched across");
    ExpectRect(centre->ScreenRect(), W / 2 - 100 * k, H / 2 + 100 * k - 100 * k, 200 * k, 200 * k, "centre");
    // Zero anchors and pivot put the badge on its parent's lower left corner, 20 + 100 units from
    // the right edge and 20 + 50 from the top.
    ExpectRect(badge->ScreenRect(), W - 120 * k, H - 70 * k, 10 * k, 10 * k, "child of the corner");
  }
}

TEST(UILayout, AScrollViewportBelowTheScrollViewClipsWithTheNewLayout) {
  // A full-screen list whose viewport hangs from its top-left corner: when the screen turns,
  // the viewport moves in the same layout pass that clips the rows.
  UIFixture f;
  UIRect* list = Anchored(f, f.canvas, "list", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* view = list->node()->AddComponent<ScrollView>();
  UIRect* vp = Anchored(f, list->node(), "viewport", {0, 1}, {0, 1}, {0, 1}, {200, 200}, {10, -10});
  view->viewport = vp->node()->handle();
  Node* row = f.Btn(vp->node(), "row", {0, 0}, {100, 100});
  view->content = row->handle();
  // This step lays everything out for the portrait size; after the resize no step follows, so the
  // draw list has to bring the layout up to date itself.
  f.scene.Step(kDt);
  f.scene.SetScreenSize({1280, 720});
  bool found = false;
  for (auto& item : CollectUIDrawList(f.scene)) {
    if (item.node != row) continue;
    found = true;
    ASSERT_TRUE(item.clip);
    // The clip's bottom is 720 - 10 - 200 = 510; a stale portrait layout would give 1280 - 210 =
    // 1070.
    ExpectRect(*item.clip, 10, 510, 200, 200, "clip");
  }
  // Without this check the test would pass if the row were missing from the list.
  EXPECT_TRUE(found);
}

TEST(ScreenPoint, UINodesByTheirRectAndWorldNodesThroughTheMainCamera) {
  UIFixture f;
  Node* b = f.Btn(f.canvas, "b", {100, -200});
  f.scene.Step(kDt);
  auto p = ScreenPointOf(f.scene, *b);
  ASSERT_TRUE(p);
  // The screen centre (360, 640) plus the offset (100, -200).
  EXPECT_NEAR(p->x, 460, 1e-3);
  EXPECT_NEAR(p->y, 440, 1e-3);
  f.Tap(*p);
  EXPECT_EQ(f.presses["b"], 1) << "the point presses the widget";

  Node* cube = f.scene.CreateNode("cube");
  EXPECT_FALSE(ScreenPointOf(f.scene, *cube)) << "no camera yet";
  Node* cam = f.scene.CreateNode("cam");
  cam->SetTag("MainCamera");
  cam->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  p = ScreenPointOf(f.scene, *cube);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 360, 1e-3);
  EXPECT_NEAR(p->y, 640, 1e-3);
  // The camera at z = -10 looks towards +z, so z = -20 lies behind it and yields no point.
  cube->SetPosition({0, 0, -20});
  EXPECT_FALSE(ScreenPointOf(f.scene, *cube)) << "behind the camera";
}

TEST(ScreenPoint, VisibleOnScreen) {
  UIFixture f;
  Node* b = f.Btn(f.canvas, "b", {0, 0});
  Node* list = f.Picture(f.canvas, "list", {0, 300}, {300, 300});  // y 790..1090
  auto* view = list->AddComponent<ScrollView>();
  Node* content = f.Panel(list, "content", {0, 0}, {300, 300});
  view->content = content->handle();
  // The list is centred at y 940, so this row covers 990..1090, inside it, while the next covers
  // 640..740, wholly below the list's lower edge at 790.
  Node* shownRow = f.Btn(content, "shown", {0, 100}, {300, 100});
  Node* clippedRow = f.Btn(content, "clipped", {0, -250}, {300, 100});
  f.scene.Step(kDt);

  EXPECT_TRUE(IsVisibleOnScreen(f.scene, *b));
  EXPECT_TRUE(IsVisibleOnScreen(f.scene, *shownRow));
  EXPECT_FALSE(IsVisibleOnScreen(f.scene, *clippedRow)) << "scrolled out of its list";
  // The button now spans x 710..810, so 10 pixels are still on the 720 wide screen, and a partial
  // overlap counts as visible.
  b->GetComponent<UIRect>()->SetAnchoredPosition({400, 0});  // half off the right edge
  EXPECT_TRUE(IsVisibleOnScreen(f.scene, *b));
  b->GetComponent<UIRect>()->SetAnchoredPosition({9999, 0});
  EXPECT_FALSE(IsVisibleOnScreen(f.scene, *b));
  b->GetComponent<UIRect>()->SetAnchoredPosition({0, 0});
  b->SetLocalScale({1, 0, 1});
  EXPECT_FALSE(IsVisibleOnScreen(f.scene, *b)) << "scaled shut";
  b->SetLocalScale({1, 1, 1});
  f.canvas->SetActive(false);
  EXPECT_FALSE(IsVisibleOnScreen(f.scene, *b));
  f.canvas->SetActive(true);

  Node* camNode = f.scene.CreateNode("cam");
  camNode->SetPosition({0, 0, -10});
  auto* cam = camNode->AddComponent<Camera>();
  Node* cube = f.scene.CreateNode("cube");
  EXPECT_TRUE(IsVisibleOnScreen(f.scene, *cube));
  cube->SetPosition({100, 0, 0});
  EXPECT_FALSE(IsVisibleOnScreen(f.scene, *cube)) << "off to the side";
  cube->SetPosition({0, 0, -11});
  EXPECT_FALSE(IsVisibleOnScreen(f.scene, *cube)) << "behind";
  // Position and mask are put back between checks so that each failure has a single cause.
  cube->SetPosition({0, 0, 0});
  cube->SetLayer(5);
  cam->cullingMask = ~(1u << 5);
  EXPECT_FALSE(IsVisibleOnScreen(f.scene, *cube)) << "on a layer the camera does not draw";
  cam->cullingMask = ~0u;
  cube->SetActive(false);
  EXPECT_FALSE(IsVisibleOnScreen(f.scene, *cube));
}
