#include <gtest/gtest.h>

#include <string>

#include "UIFixture.h"

using namespace engine;
using uitest::kDt;
using uitest::kScreenCentre;
using uitest::UIFixture;

namespace {

// A 300 x 300 list in the middle of the screen (x 210..510, y 490..790) with ten 100-high rows
// under a content node whose top starts at the list's top, and a button behind the list.
struct ScrollFixture : UIFixture, ::testing::Test {
  Node* list;
  Node* content;
  ScrollView* view;

  ScrollFixture() {
    Btn(canvas, "behind", {0, 0}, {720, 1280});
    list = Picture(canvas, "list", {0, 0}, {300, 300});
    view = list->AddComponent<ScrollView>();
    content = scene.CreateNode("content", list);
    auto* cr = content->AddComponent<UIRect>();
    cr->anchorMin = {0, 1};
    cr->anchorMax = {1, 1};
    cr->pivot = {0.5f, 1};
    cr->sizeDelta = {0, 0};  // as wide as the list, no height of its own: the rows give the extent
    cr->SetAnchoredPosition({0, 0});
    view->content = content->handle();
    for (int i = 0; i < 10; ++i) {
      Node* row = Btn(content, "row" + std::to_string(i), {0, -50.0f - 100.0f * static_cast<float>(i)}, {300, 100});
      row->GetComponent<UIRect>()->anchorMin = row->GetComponent<UIRect>()->anchorMax = {0.5f, 1};
      row->GetComponent<UIRect>()->SetAnchoredPosition({0, -50.0f - 100.0f * static_cast<float>(i)});
    }
    scene.Step(kDt);
  }
  float ContentTop() const { return content->GetComponent<UIRect>()->ScreenRect().Max().y; }
};

}  // namespace

TEST_F(ScrollFixture, StartsAtTheTopAndClampsToTheContentsExtent) {
  EXPECT_FLOAT_EQ(ContentTop(), 790);
  EXPECT_EQ(view->normalizedPosition(), (Vec2{0, 1}));
  view->ScrollBy({0, -50});  // already at the top: cannot go further up
  EXPECT_FLOAT_EQ(ContentTop(), 790);
  view->ScrollBy({0, 350});
  EXPECT_FLOAT_EQ(ContentTop(), 1140);
  EXPECT_NEAR(view->normalizedPosition().y, 0.5f, 1e-5);
  view->ScrollBy({0, 5000});
  EXPECT_FLOAT_EQ(ContentTop(), 790 + 700) << "the last row's bottom meets the list's bottom";
  EXPECT_NEAR(view->normalizedPosition().y, 0, 1e-5);
  view->ScrollBy({200, 0});  // not a horizontal list
  EXPECT_FLOAT_EQ(content->position().x, 360);
  view->SetNormalizedPosition({0, 0.75f});
  EXPECT_NEAR(ContentTop(), 790 + 175, 1e-3);
  view->SetNormalizedPosition({0, 7});
  EXPECT_FLOAT_EQ(ContentTop(), 790);
}

TEST_F(ScrollFixture, WheelStepsAreCanvasUnitsAndFollowTheCanvasScale) {
  input.InjectMouseMove(kScreenCentre);
  input.InjectScroll({0, -1});  // towards the player: further down the list
  scene.Step(kDt);
  EXPECT_FLOAT_EQ(ContentTop(), 790 + 40);
  input.InjectScroll({0, 2});
  scene.Step(kDt);
  EXPECT_FLOAT_EQ(ContentTop(), 790) << "clamped at the top";
  input.InjectMouseMove({50, 50});  // not over the list
  input.InjectScroll({0, -1});
  scene.Step(kDt);
  EXPECT_FLOAT_EQ(ContentTop(), 790);

  scene.SetScreenSize({1440, 2560});  // twice the reference: a canvas unit is two pixels
  scene.Step(kDt);
  float top = ContentTop();
  view->ScrollBy({0, 10});
  EXPECT_FLOAT_EQ(ContentTop(), top + 20);
}

TEST_F(ScrollFixture, ADragScrollsAndCancelsTheRowsPress) {
  Down({360, 700});  // on row0
  MoveTo({360, 704});
  MoveTo({360, 760});
  EXPECT_FLOAT_EQ(ContentTop(), 790 + 60) << "the content follows the finger from the press";
  EXPECT_TRUE(events.dragging());
  MoveTo({360, 740});
  EXPECT_FLOAT_EQ(ContentTop(), 790 + 40);
  Up({360, 740});
  EXPECT_EQ(Presses(), 0);

  Down({360, 700});
  MoveTo({360, 690});  // dragging down past the top stops there
  MoveTo({360, 600});
  EXPECT_FLOAT_EQ(ContentTop(), 790);
  Up({360, 600});

  Down({360, 700});
  MoveTo({362, 706});  // a wobble under the threshold is still a press
  Up({362, 706});
  EXPECT_EQ(presses["row0"], 1);
  EXPECT_EQ(Presses(), 1);
}

TEST_F(ScrollFixture, RowsClippedByTheListAreNotPressable) {
  Tap({360, 440});  // where row3 lies, below the list's bottom edge
  EXPECT_EQ(presses["row3"], 0);
  EXPECT_EQ(presses["behind"], 1) << "the press reaches what is drawn there";
  EXPECT_EQ(events.RaycastTopmost({360, 440}), scene.Find("behind"));
  view->ScrollBy({0, 100});
  Tap({360, 540});
  EXPECT_EQ(presses["row3"], 1);
  Tap({360, 840});  // row0 is now above the list
  EXPECT_EQ(presses["row0"], 0);
  EXPECT_EQ(presses["behind"], 2);
}

TEST_F(ScrollFixture, ContentThatFitsDoesNotScroll) {
  for (int i = 3; i < 10; ++i) content->FindChild("row" + std::to_string(i))->SetActive(false);
  view->ScrollBy({0, 100});
  EXPECT_FLOAT_EQ(ContentTop(), 790);
  EXPECT_EQ(view->normalizedPosition(), (Vec2{0, 1}));
}

TEST_F(ScrollFixture, ASidewaysRowLeavesVerticalDragsToTheList) {
  // Row 1 becomes a horizontal strip of wide tiles, 900 wide in a 300-wide row.
  Node* row = content->FindChild("row1");
  auto* strip = row->AddComponent<ScrollView>();
  strip->vertical = false;
  strip->horizontal = true;
  Node* tiles = scene.CreateNode("tiles", row);
  auto* tr = tiles->AddComponent<UIRect>();
  tr->anchorMin = tr->anchorMax = tr->pivot = {0, 0.5f};
  tr->sizeDelta = {900, 100};
  tr->SetAnchoredPosition({0, 0});
  strip->content = tiles->handle();
  scene.Step(kDt);
  float tilesX = tiles->position().x;

  Down({360, 640});  // on row1
  MoveTo({300, 642});
  Up({300, 642});
  EXPECT_FLOAT_EQ(tiles->position().x, tilesX - 60) << "sideways drag: the strip scrolls";
  EXPECT_FLOAT_EQ(ContentTop(), 790);
  EXPECT_NEAR(strip->normalizedPosition().x, 60.0f / 600, 1e-5);

  Down({360, 640});
  MoveTo({362, 700});
  Up({362, 700});
  EXPECT_FLOAT_EQ(ContentTop(), 850) << "upward drag: the list scrolls";
  EXPECT_FLOAT_EQ(tiles->position().x, tilesX - 60);
  EXPECT_EQ(Presses(), 0);
}
