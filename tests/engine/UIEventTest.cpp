/*
 * Tests how pointer input finds its way to widgets: the topmost raycast target under the pointer
 * is hit, and the press then goes to a button or handler on that node or above it. A fixture
 * builds canvases and buttons, injects moves, presses and releases through the scene's input, and
 * counts presses by button name. The tests go from choosing the target, through pairing press with
 * release, touches and disabled widgets, to drags and the order of the systems. Positions are
 * mostly given as offsets from the centre of the screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/PointerHandler.h"

using namespace engine;
using uitest::kDt;
using uitest::kScreenCentre;
using uitest::UIFixture;

namespace {

// Turns the counts into one string, so a single comparison also catches presses that went to the
// wrong button. One button pressed twice gives "bx2"; with two buttons the second is added by name
// only, as in "ax1,b". Entries at zero are skipped.
std::string OnlyPressed(const UIFixture& f) {
  std::string out = "none";
  for (auto& [name, count] : f.presses)
    if (count > 0) out = out == "none" ? name + "x" + std::to_string(count) : out + "," + name;
  return out;
}

// One arrangement of widgets around the centre of the screen, built on a fresh fixture, and the
// OnlyPressed string that a single tap there must give.
struct TopmostCase {
  const char* what;
  std::function<void(UIFixture&)> build;
  const char* pressed;
};

}  // namespace

TEST(UIEvents, APressGoesToTheTopmostRaycastTarget) {
  const std::vector<TopmostCase> cases = {
      {"later sibling is drawn on top",
       [](UIFixture& f) {
         f.Btn(f.canvas, "first", {0, 0});
         f.Btn(f.canvas, "second", {0, 0});
       },
       "secondx1"},
      {"sorting order beats hierarchy order",
       [](UIFixture& f) {
         f.canvas->GetComponent<Canvas>()->sortingOrder = 3;
         f.Btn(f.canvas, "high", {0, 0});
         // This canvas comes later in the hierarchy but sorts at 1, below the 3 set above.
         f.Btn(f.AddCanvas("late", 1), "low", {0, 0});
       },
       "highx1"},
      {"equal sorting orders: the later canvas",
       [](UIFixture& f) {
         f.Btn(f.canvas, "early", {0, 0});
         f.Btn(f.AddCanvas("late", 0), "late", {0, 0});
       },
       "latex1"},
      {"nested override canvas sorts by its own order",
       [](UIFixture& f) {
         Node* holder = f.Panel(f.canvas, "holder", {0, 0}, {400, 400});
         // Overriding with 5 lifts the popup out of its parent's order, over both the sibling
         // drawn after it and the root canvas at 3.
         f.Btn(f.AddCanvas("popup", 5, holder, true), "popup", {0, 0});
         f.Btn(f.canvas, "laterSibling", {0, 0});
         f.Btn(f.AddCanvas("root3", 3), "root3", {0, 0});
       },
       "popupx1"},
      {"nested canvas without override stays in its parent's order",
       [](UIFixture& f) {
         Node* holder = f.Panel(f.canvas, "holder", {0, 0}, {400, 400});
         // Without the override the 5 has no effect: the popup goes with its parent canvas, and
         // the root canvas at 3 lies above both.
         f.Btn(f.AddCanvas("popup", 5, holder, false), "popup", {0, 0});
         f.Btn(f.AddCanvas("root3", 3), "root3", {0, 0});
       },
       "root3x1"},
      {"a CanvasGroup that does not block lets presses through",
       [](UIFixture& f) {
         f.Btn(f.canvas, "under", {0, 0});
         Node* overlay = f.Panel(f.canvas, "overlay", {0, 0}, {720, 1280});
         // The flag reaches down to the children: ghost is a button drawn on top, yet the tap
         // passes through it as well.
         overlay->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         f.Btn(overlay, "ghost", {0, 0});
       },
       "underx1"},
      {"an image that is not a raycast target",
       [](UIFixture& f) {
         f.Btn(f.canvas, "under", {0, 0});
         f.Picture(f.canvas, "glow", {0, 0}, {300, 300})->GetComponent<Image>()->raycastTarget = false;
       },
       "underx1"},
      {"texts are not targets unless asked",
       [](UIFixture& f) {
         f.Btn(f.canvas, "under", {0, 0});
         f.Panel(f.canvas, "label", {0, 0}, {300, 300})->AddComponent<Text>()->text = "hello";
       },
       "underx1"},
      {"a text that is a target blocks",
       [](UIFixture& f) {
         f.Btn(f.canvas, "under", {0, 0});
         f.Panel(f.canvas, "label", {0, 0}, {300, 300})->AddComponent<Text>()->raycastTarget = true;
       },
       "none"},
      {"inactive and disabled images are not targets",
       [](UIFixture& f) {
         f.Btn(f.canvas, "under", {0, 0});
         f.Btn(f.canvas, "hidden", {0, 0})->SetActive(false);
         // The node and its Button stay active. Without an enabled image there is nothing to hit,
         // so the button cannot be reached.
         f.Btn(f.canvas, "noImage", {0, 0})->GetComponent<Image>()->SetEnabled(false);
       },
       "underx1"},
      {"a raw image blocks like an image",
       [](UIFixture& f) {
         f.Btn(f.canvas, "under", {0, 0});
         // The photo takes the hit and has no button on it or above it. The press is then lost; it
         // does not fall through to the sibling underneath.
         f.Panel(f.canvas, "photo", {0, 0}, {300, 300})->AddComponent<RawImage>();
       },
       "none"},
      {"a label image over a button presses that button",
       [](UIFixture& f) {
         Node* b = f.Btn(f.canvas, "button", {0, 0}, {200, 100});
         // The icon is a child of the button, so the search upwards from the hit node finds it.
         // The dimmer in the next case is a sibling and finds none.
         f.Picture(b, "icon", {0, 0}, {50, 50});
       },
       "buttonx1"},
      {"a full-screen dimmer above takes the press",
       [](UIFixture& f) {
         f.Btn(f.canvas, "under", {0, 0});
         f.Picture(f.canvas, "dim", {0, 0}, {720, 1280});
       },
       "none"},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so canvases and counts from one cannot affect the next.
    UIFixture f;
    c.build(f);
    f.Tap(kScreenCentre);
    EXPECT_EQ(OnlyPressed(f), c.pressed) << c.what;
  }
}

TEST(UIEvents, TurnedAndSquashedWidgetsAreHitWhereTheyAreDrawn) {
  UIFixture f;
  Node* bar = f.Btn(f.canvas, "bar", {0, 0}, {400, 40});
  bar->SetLocalEulerAngles({0, 0, 90});  // now tall and thin
  // Turned by 90 degrees, the 400 by 40 bar reaches 20 to each side and 200 up and down. So 150 to
  // the right misses and 150 along y hits.
  f.Tap(kScreenCentre + Vec2{150, 0});
  EXPECT_EQ(f.Presses(), 0);
  f.Tap(kScreenCentre + Vec2{0, 150});
  EXPECT_EQ(f.presses["bar"], 1);
  // A scale of 0 on y leaves no area to hit, even at the bar's own centre.
  bar->SetLocalScale({1, 0, 1});  // a panel animated shut
  f.Tap(kScreenCentre);
  EXPECT_EQ(f.presses["bar"], 1);
}

TEST(UIEvents, PointerOverUI) {
  UIFixture f;
  f.Picture(f.canvas, "panel", {0, 0}, {200, 200});
  Node* ghost = f.Picture(f.canvas, "ghost", {0, 400}, {200, 200});
  ghost->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  f.MoveTo(kScreenCentre);
  EXPECT_TRUE(f.events.IsPointerOverUI());
  f.MoveTo({10, 10});
  EXPECT_FALSE(f.events.IsPointerOverUI());
  // Asks about a given point while the pointer itself is still in the corner.
  EXPECT_TRUE(f.events.IsPointerOverUI(kScreenCentre));
  EXPECT_FALSE(f.events.IsPointerOverUI(kScreenCentre + Vec2{0, 400})) << "not under a non-blocking group";
  // The panel is 200 wide, so its edge is 100 from the centre and 101 is just outside.
  EXPECT_FALSE(f.events.IsPointerOverUI(kScreenCentre + Vec2{101, 0}));
  EXPECT_EQ(f.events.RaycastTopmost(kScreenCentre), f.scene.Find("panel"));

  // Game code polling in its update sees the state of the frame's pointer.
  struct Poller : Component {
    EventSystem* es;
    Input* in;
    std::vector<bool> overAtPress;
    Poller(EventSystem* e, Input* i) : es(e), in(i) {}
    void OnUpdate(float) override {
      // The answer must already belong to the pointer position of this frame. The pointer was last
      // in the corner, so a stale answer would make the first tap read false and the second true.
      if (in->GetMouseButtonDown(0)) overAtPress.push_back(es->IsPointerOverUI());
    }
  };
  auto* poller = f.scene.CreateNode("poller")->AddComponent<Poller>(&f.events, &f.input);
  f.Tap(kScreenCentre);
  f.Tap({10, 10});
  f.Tap(kScreenCentre + Vec2{0, 400});
  EXPECT_EQ(poller->overAtPress, (std::vector<bool>{true, false, false}));
}

TEST(UIEvents, PressAndReleaseMustLandOnTheSameButton) {
  UIFixture f;
  Node* a = f.Btn(f.canvas, "a", {-200, 0});
  f.Btn(f.canvas, "b", {200, 0});
  f.Picture(a, "aLabel", {0, 0}, {40, 40});
  Vec2 pa = kScreenCentre + Vec2{-200, 0}, pb = kScreenCentre + Vec2{200, 0};

  f.Down(pa);
  // The pressed target is the node that was hit, the label, not the button that will take the
  // press.
  EXPECT_EQ(f.events.pressedTarget(), f.scene.Find("aLabel"));
  f.Up(pb);
  EXPECT_EQ(f.Presses(), 0) << "down on a, up on b presses neither";
  EXPECT_EQ(f.events.pressedTarget(), nullptr);

  f.Down(pb);
  f.MoveTo(kScreenCentre);
  f.Up(kScreenCentre);
  EXPECT_EQ(f.Presses(), 0) << "released over nothing";

  f.Down({10, 10});
  f.Up(pa);
  EXPECT_EQ(f.Presses(), 0) << "pressed over nothing";

  // Outside the 40 by 40 label, so this hits the button's own image while the release hits the
  // label. What must match is the button found from each, not the node hit.
  f.Down(pa + Vec2{30, 30});
  f.MoveTo(pb);  // wander off and come back: nothing drags, so it stays a press
  f.MoveTo(pa);
  f.Up(pa);  // released on the label, which belongs to a
  EXPECT_EQ(OnlyPressed(f), "ax1");
}

TEST(UIEvents, OnePressPerTapEvenWithinOneFrame) {
  UIFixture f;
  f.Btn(f.canvas, "b", {0, 0});
  f.Tap(kScreenCentre);
  EXPECT_EQ(f.presses["b"], 1);
  f.scene.Step(kDt);
  EXPECT_EQ(f.presses["b"], 1) << "no repeat in later frames";
  f.input.InjectClick(kScreenCentre);
  f.input.InjectClick(kScreenCentre);
  f.scene.Step(kDt);
  // One from the first tap and two from this frame. Each click has to be handled in turn; looking
  // only at the button's state at the end of the frame would lose them.
  EXPECT_EQ(f.presses["b"], 3) << "two taps in one frame are two presses";
}

TEST(UIEvents, TouchesPressThroughThePrimaryPointer) {
  UIFixture f;
  f.Btn(f.canvas, "b", {0, 0});
  // Began and ended arrive before one step, so the whole tap has to be worked through in a single
  // frame.
  f.input.InjectTouch(1, TouchPhase::Began, kScreenCentre);
  f.input.InjectTouch(1, TouchPhase::Ended, kScreenCentre);
  f.scene.Step(kDt);
  EXPECT_EQ(f.presses["b"], 1);

  f.input.InjectTouch(2, TouchPhase::Began, kScreenCentre);
  f.scene.Step(kDt);
  f.input.InjectTouch(3, TouchPhase::Began, {10, 10});  // a second finger elsewhere changes nothing
  f.scene.Step(kDt);
  // Finger 3 is still down here. Finger 2 began first and stays the one that presses, so its
  // release completes the tap.
  f.input.InjectTouch(2, TouchPhase::Ended, kScreenCentre);
  f.scene.Step(kDt);
  EXPECT_EQ(f.presses["b"], 2);

  // Lifts the last finger, so that finger 4 begins with no other touch down.
  f.input.InjectTouch(3, TouchPhase::Ended, {10, 10});
  f.input.InjectTouch(4, TouchPhase::Began, kScreenCentre);
  f.scene.Step(kDt);
  f.input.InjectTouch(4, TouchPhase::Canceled, kScreenCentre);
  f.scene.Step(kDt);
  EXPECT_EQ(f.presses["b"], 2) << "a cancelled touch is no press";
}

TEST(UIEvents, NonInteractableButtonsSwallowPressesWithoutActing) {
  UIFixture f;
  f.Btn(f.canvas, "under", {0, 0});
  Node* top = f.Btn(f.canvas, "top", {0, 0});
  top->GetComponent<Button>()->interactable = false;
  f.Tap(kScreenCentre);
  // Neither button: the upper one takes the hit without acting, and the one below must not get it
  // instead.
  EXPECT_EQ(OnlyPressed(f), "none");

  top->GetComponent<Button>()->interactable = true;
  auto* group = top->AddComponent<CanvasGroup>();
  group->interactable = false;
  f.Tap(kScreenCentre);
  EXPECT_EQ(OnlyPressed(f), "none") << "the CanvasGroup's interactable flag counts";
  group->interactable = true;
  f.Tap(kScreenCentre);
  EXPECT_EQ(OnlyPressed(f), "topx1");

  top->GetComponent<Button>()->SetEnabled(false);  // a disabled button is not there at all
  f.Tap(kScreenCentre);
  // Only the Button component is off. The image is still the topmost target, so the tap ends
  // there.
  EXPECT_EQ(f.presses["under"], 0) << "its image still covers the one below";
}

TEST(UIEvents, AButtonHiddenDuringThePressIsNotPressed) {
  UIFixture f;
  Node* b = f.Btn(f.canvas, "b", {0, 0});
  f.Down(kScreenCentre);
  b->SetActive(false);
  f.scene.Step(kDt);
  b->SetActive(true);
  f.Up(kScreenCentre);
  // The node was inactive for a whole frame while the pointer was held. The press is judged at the
  // release, when the button is under the pointer again.
  EXPECT_EQ(f.Presses(), 1) << "back in place before the release: still the same press";
  f.Down(kScreenCentre);
  f.scene.Destroy(b);
  // The step carries out the destruction, so the release finds no button and the count stays at 1.
  f.scene.Step(kDt);
  f.Up(kScreenCentre);
  EXPECT_EQ(f.Presses(), 1);
}

TEST(UIEvents, PointerHandlersGetDownUpClickAndDrags) {
  UIFixture f;
  Node* card = f.Picture(f.canvas, "card", {0, 0}, {300, 300});
  Node* icon = f.Picture(card, "icon", {0, 0}, {50, 50});
  std::vector<std::string> log;
  // The handler sits on the card while the taps land on its child, the icon, so events have to
  // travel upwards to reach it.
  auto* h = card->AddComponent<PointerHandler>();
  h->onDown = [&](const PointerEventData& e) {
    log.push_back("down");
    EXPECT_EQ(e.target.get(), icon) << "the handler above the target answers";
  };
  h->onUp = [&](const PointerEventData&) { log.push_back("up"); };
  h->onClick = [&](const PointerEventData&) { log.push_back("click"); };
  f.Tap(kScreenCentre);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));

  log.clear();
  std::vector<Vec2> deltas;
  h->onBeginDrag = [&](const PointerEventData&) { log.push_back("begin"); };
  h->onDrag = [&](const PointerEventData& e) {
    log.push_back("drag");
    deltas.push_back(e.delta);
  };
  h->onEndDrag = [&](const PointerEventData&) { log.push_back("end"); };
  f.Down(kScreenCentre);
  // Too short to start a drag, but the distance is not lost: the first delta below is 40, measured
  // from the press and not from this point.
  f.MoveTo(kScreenCentre + Vec2{5, 0});  // under the threshold
  f.MoveTo(kScreenCentre + Vec2{40, 0});
  f.MoveTo(kScreenCentre + Vec2{40, 30});
  f.Up(kScreenCentre + Vec2{40, 30});
  // Crossing the threshold gives begin and the first drag on the same move. On release, end comes
  // before up, and the click still follows.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "drag", "drag", "end", "up", "click"}))
      << "the node that drags also takes the click";
  EXPECT_EQ(deltas, (std::vector<Vec2>{{40, 0}, {0, 30}}));

  // A drag taken by another node ends the press at once: up, and no click.
  log.clear();
  // With its drag callbacks cleared the card no longer takes drags, so the search goes on up to
  // the canvas.
  h->onBeginDrag = nullptr;
  h->onDrag = nullptr;
  h->onEndDrag = nullptr;
  auto* dragger = f.canvas->AddComponent<PointerHandler>();
  dragger->onDrag = [&](const PointerEventData&) { log.push_back("canvasDrag"); };
  f.Down(kScreenCentre);
  f.MoveTo(kScreenCentre + Vec2{0, 50});
  f.Up(kScreenCentre);
  // The press ends with "up" before the first canvas drag. Releasing back over the card must not
  // bring the click back.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "canvasDrag"}));
}

TEST(UIEvents, EventSystemCreatedFirstStillReadsThisFramesInput) {
  Scene scene;
  // The order of these two lines is the point of the test. If the order of creation decided the
  // order of running, events would be handled before the input was read and the click would not
  // count in this step.
  auto& events = scene.System<EventSystem>();  // before anyone asked for Input
  auto& input = scene.System<Input>();
  Node* canvas = scene.CreateNode("canvas");
  canvas->AddComponent<UIRect>();
  canvas->AddComponent<Canvas>();
  Node* b = scene.CreateNode("b", canvas);
  b->AddComponent<UIRect>()->SetAnchoredPosition({0, 0});
  b->AddComponent<Image>();
  int pressed = 0;
  b->AddComponent<Button>()->AddListener([&] { ++pressed; });
  input.InjectClick(kScreenCentre);
  scene.Step(kDt);
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(events.IsPointerOverUI());
}
