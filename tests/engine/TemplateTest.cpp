/*
 * Checks how JSON templates become node trees: field values, references between nodes, variants
 * that patch a base, and the error line for a template that cannot be built. Most tests go through
 * Resources, which finds component types in the global registry and keeps loaded templates in a
 * cache; one test builds its own registry and TemplateLibrary instead. Probe components inside the
 * templates record what OnCreate could see, which shows when the hook ran relative to the rest of
 * the build. The data root, the cache and the global registry are process-wide, so the fixture
 * sets them up before each test and undoes its changes afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/EngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Records what it could see of its tree when it was created.
struct Probe : Component {
  // Filled from the template by the reader registered in SetUp. The members below it are written
  // by OnCreate alone, so their initial values mean that the hook has not run.
  std::string label;
  int creates = 0;
  std::vector<std::string> childrenAtCreate;
  bool scrollContentAtCreate = false;
  bool attachedAtCreate = false;
  void OnCreate() override {
    ++creates;
    for (auto& c : node()->children()) childrenAtCreate.push_back(c->name());
    // Stays false when the node has no "list" child or that child has no ScrollView, so the flag
    // says something only for a Probe on the panel's root.
    if (Node* list = node()->FindChild("list"))
      if (auto* sv = list->GetComponent<ScrollView>()) scrollContentAtCreate = static_cast<bool>(sv->content);
    attachedAtCreate = node()->parent() != nullptr;
  }
  std::string TypeName() const override { return "Probe"; }
};

// A component a game module would bring, with its own registration function.
struct Spinner : Component {
  enum class Axis { X, Y, Z };
  float speed = 0;
  Axis axis = Axis::Z;
  std::string TypeName() const override { return "Spinner"; }
};

void RegisterSpinnerComponents(ComponentRegistry& registry) {
  // The reader receives a Spinner that already holds its defaults and overwrites what the template
  // sets. The list given to ReadEnum maps the names used in the file to values, so a new axis
  // needs an entry here as well as in the enum.
  registry.Add<Spinner>("Spinner", [](Spinner& s, TemplateFields& f) {
    f.Read("speed", s.speed);
    f.ReadEnum("axis", s.axis, {{"X", Spinner::Axis::X}, {"Y", Spinner::Axis::Y}, {"Z", Spinner::Axis::Z}});
  });
}

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = AssetPath::Root();
    AssetPath::SetRoot(std::string(MB_TEST_DATA) + "/TemplateTest");
    // Templates and failures from an earlier test belong to another root, so the cache is emptied
    // once the root is set and before anything is loaded.
    Resources::ClearCache();
    // Must be in place before the first load, since a template naming a type the registry does not
    // know is refused as a whole. TearDown removes it again, so Probe exists only for these tests.
    ComponentRegistry::Global().Add<Probe>("Probe", [](Probe& p, TemplateFields& f) { f.Read("label", p.label); });
  }
  void TearDown() override {
    ComponentRegistry::Global().Unregister("Probe");
    Resources::ClearCache();
    AssetPath::SetRoot(oldRoot_);
  }
  std::filesystem::path oldRoot_;
};

// The tolerance is finer than one step of an 8-bit channel (1 / 255, about 0.004), so a colour
// that is off by a single hex digit fails. The label tells apart the several colours checked in
// one test.
void ExpectColor(Color c, float r, float g, float b, float a, const char* what) {
  EXPECT_NEAR(c.r, r, 1e-3) << what;
  EXPECT_NEAR(c.g, g, 1e-3) << what;
  EXPECT_NEAR(c.b, b, 1e-3) << what;
  EXPECT_NEAR(c.a, a, 1e-3) << what;
}

}  // namespace

TEST_F(TemplateTest, InstantiatesNodesComponentsAndChildren) {
  Scene scene;
  LogCapture log;
  // The path is relative to the data root and carries no extension; the loader adds ".json", as
  // its messages for missing files show.
  Node* panel = Resources::Instantiate("UI/panel", scene);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(panel->parent(), &scene.root());
  EXPECT_EQ(panel->name(), "panel");
  EXPECT_EQ(panel->tag(), "Panel");
  EXPECT_EQ(panel->layer(), 5);

  auto* image = panel->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, "Texture/UI/bg");
  // The expected values are hex pairs divided by 255, so 0x33 is 51 / 255 = 0.2. The alpha pair
  // comes last, as in the "#RRGGBBAA" form that templates accept.
  ExpectColor(image->color, 0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0xCC / 255.0f, "image colour");
  EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(image->cornerRadius, 12);
  EXPECT_TRUE(image->raycastTarget) << "unset fields keep the component's defaults";

  Node* title = panel->FindChild("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->localPosition(), (Vec3{0, 350, 0}));
  auto* text = title->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "任务");
  EXPECT_EQ(text->fontSize, 40);
  EXPECT_EQ(text->alignment, TextAlign::UpperCenter);
  EXPECT_TRUE(text->bold);
  ExpectColor(text->color, 1, 0.8f, 0, 1, "text colour");

  Node* close = panel->FindChild("close");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->activeSelf());
  EXPECT_FALSE(close->GetComponent<Button>()->interactable);
  // Anchored to the top-right corner of the 600 x 800 panel.
  EXPECT_EQ(close->GetComponent<UIRect>()->anchoredPosition(), (Vec2{-40, -40}));
  // With the panel centred on its own origin, its corner lies at (300, 400), and the anchored
  // offset of (-40, -40) leads to (260, 360).
  EXPECT_EQ(close->localPosition(), (Vec3{260, 360, 0}));

  Node* list = panel->FindChild("list");
  auto* scroll = list->GetComponent<ScrollView>();
  ASSERT_NE(scroll, nullptr);
  // The template names these nodes by a path below the list. Comparing node pointers shows that
  // the reference leads to this instance's own child and not just to a node of the same name.
  EXPECT_EQ(scroll->viewport.get(), list->FindChild("Viewport"));
  EXPECT_EQ(scroll->content.get(), list->FindPath("Viewport/Content"));
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_FLOAT_EQ(list->FindChild("Viewport")->GetComponent<CanvasGroup>()->alpha, 0.5f);

  auto* probe = panel->GetComponent<Probe>();
  EXPECT_EQ(probe->label, "root");
  EXPECT_EQ(probe->creates, 1);
  EXPECT_EQ(probe->childrenAtCreate, (std::vector<std::string>{"title", "close", "list"}))
      << "OnCreate sees the whole tree";
  EXPECT_TRUE(probe->scrollContentAtCreate) << "child references are wired before OnCreate";
  EXPECT_TRUE(probe->attachedAtCreate);

  auto* closeProbe = close->GetComponent<Probe>();
  EXPECT_EQ(closeProbe->creates, 0) << "an inactive node's components wait";
  // Turning the node on runs the held-back OnCreate inside this call, with no Step needed.
  close->SetActive(true);
  EXPECT_EQ(closeProbe->creates, 1);
}

TEST_F(TemplateTest, EachInstanceIsAFreshTreeFromOneCachedTemplate) {
  Scene scene;
  auto tpl = Resources::LoadTemplate("UI/panel");
  ASSERT_TRUE(tpl);
  // Both calls return the same object, not merely equal content. The cache is what makes this
  // hold, so clearing it between the calls would break the check.
  EXPECT_EQ(Resources::LoadTemplate("UI/panel"), tpl) << "parsed once";

  Node* a = tpl->Instantiate(&scene.root());
  Node* b = Resources::Instantiate("UI/panel", scene);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // Changed in one instance only; if the two trees shared components, or the template itself were
  // written to, the other title would change too.
  a->FindChild("title")->GetComponent<Text>()->text = "changed";
  EXPECT_EQ(b->FindChild("title")->GetComponent<Text>()->text, "任务");

  // Under an inactive parent nothing is created until the parent turns on.
  Node* hidden = scene.CreateNode("hidden");
  hidden->SetActive(false);
  // Instantiating under an inactive parent succeeds and gives a complete tree. Only the hooks
  // wait, which is why the Probe can be fetched while its count is still 0.
  Node* c = tpl->Instantiate(hidden);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetComponent<Probe>()->creates, 0);
  hidden->SetActive(true);
  EXPECT_EQ(c->GetComponent<Probe>()->creates, 1);

  // A detached build runs no hooks at all until it is attached.
  auto detached = tpl->Build();
  ASSERT_TRUE(detached);
  EXPECT_EQ(detached->scene(), nullptr);
  EXPECT_EQ(detached->GetComponent<Probe>()->creates, 0);
  // Attaching is what triggers OnCreate here: the count goes from 0 to 1 within this call, and by
  // then all three children are visible to the hook.
  scene.root().AddChild(detached);
  EXPECT_EQ(detached->GetComponent<Probe>()->creates, 1);
  EXPECT_EQ(detached->GetComponent<Probe>()->childrenAtCreate.size(), 3u);

  LogCapture log;
  // A null parent is an ordinary failure: the call returns null and logs a line naming the
  // template.
  EXPECT_EQ(tpl->Instantiate(nullptr), nullptr);
  EXPECT_TRUE(log.Contains(R"(Template "UI/panel": no parent node to instantiate under)"));
}

TEST_F(TemplateTest, VariantsPatchTheirBaseAndLeaveItAlone) {
  Scene scene;
  // Stays in place for the whole test, so the check at the end that it is empty covers every load
  // and patch in between.
  LogCapture log;
  Node* line = Resources::Instantiate("scenes/line", scene);
  // On failure the loader's own error is printed with the assertion. The test for an empty list is
  // needed because a failure without a log line would otherwise index past the end.
  ASSERT_NE(line, nullptr) << (log.lines().empty() ? "" : log.lines()[0].text);
  ASSERT_EQ(line->ChildCount(), 3u);

  // A plain instance: the base with its own name and place.
  Node* s1 = line->FindChild("s1");
  ASSERT_NE(s1, nullptr);
  EXPECT_EQ(s1->tag(), "Soldier");
  EXPECT_EQ(s1->localPosition(), (Vec3{1, 0, 0}));
  // The instance sets only its name and place, so this scale is the base's. It is the value to
  // compare with s2 below, where a patch turns 0.5 into 2.
  EXPECT_EQ(s1->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_NE(s1->FindChild("weapon"), nullptr);
  ExpectColor(s1->FindChild("body")->GetComponent<MeshRenderer>()->material.color, 0.2f, 0.4f, 1, 1, "s1 body");

  // An instance of a file that extends the base, patched again by the instance.
  Node* s2 = line->FindChild("s2");
  ASSERT_NE(s2, nullptr);
  EXPECT_FALSE(s2->activeSelf());
  EXPECT_EQ(s2->localScale(), (Vec3{2, 2, 2}));
  EXPECT_NEAR(s2->localEulerAngles().y, 180, 1e-3);
  // Components of the same type are told apart by their order, and patch entries are matched to
  // them in that order. Reordering the renderers in the base file would therefore send a variant's
  // patch to a different one.
  auto renderers = s2->GetComponents<MeshRenderer>();
  ASSERT_EQ(renderers.size(), 2u);
  EXPECT_EQ(renderers[0]->shape, MeshShape::Plane) << "an empty patch entry leaves the first one as it was";
  EXPECT_TRUE(renderers[0]->material.unlit);
  EXPECT_EQ(renderers[1]->shape, MeshShape::Sphere) << "the second entry patched the second renderer";
  EXPECT_EQ(renderers[1]->offset, (Vec3{0, 2, 0}));
  ExpectColor(renderers[1]->material.color, 1, 0.2f, 0.2f, 1, "marker");

  std::vector<std::string> names;
  for (auto& c : s2->children()) names.push_back(c->name());
  // The order counts as well: the child that was kept stays first and the added one follows it.
  EXPECT_EQ(names, (std::vector<std::string>{"body", "cape"})) << "weapon removed, cape added";
  auto* body = s2->FindChild("body")->GetComponent<MeshRenderer>();
  ExpectColor(body->material.color, 1, 0.2f, 0.2f, 1, "s2 body");
  EXPECT_EQ(body->material.mainTexture, "Texture/units/cloth") << "nested settings merge";
  EXPECT_EQ(body->shape, MeshShape::Capsule);
  EXPECT_EQ(body->size, (Vec3{0.5f, 1.2f, 0.5f}));
  Node* head = s2->FindPath("body/head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
  EXPECT_EQ(head->GetComponent<MeshRenderer>()->shape, MeshShape::Sphere);

  // Three levels deep, nested in a plain node, keeping its template's name.
  Node* plain = line->FindPath("marker/soldier_plain");
  ASSERT_NE(plain, nullptr);
  auto plainRenderers = plain->GetComponents<MeshRenderer>();
  // The base has two renderers, a plane and then a sphere. Removing the first moves the second
  // from index 1 to index 0, which is why the sphere is expected there.
  ASSERT_EQ(plainRenderers.size(), 1u);
  EXPECT_EQ(plainRenderers[0]->shape, MeshShape::Sphere) << "the first renderer was removed";
  EXPECT_NE(plain->FindChild("cape"), nullptr);

  // The files themselves are unchanged by being patched.
  Node* base = Resources::Instantiate("units/soldier", scene);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->name(), "soldier");
  EXPECT_NE(base->FindChild("weapon"), nullptr);
  EXPECT_EQ(base->FindChild("cape"), nullptr);
  EXPECT_EQ(base->GetComponents<MeshRenderer>().size(), 2u);
  Node* red = Resources::Instantiate("units/soldier_red", scene);
  EXPECT_EQ(red->name(), "soldier_red");
  // Inheritance is resolved while loading: the cached root is already the merged node, with no
  // "extends" key left to follow, so building an instance need not look at the base again.
  EXPECT_FALSE(Resources::LoadTemplate("units/soldier_red")->root().contains("extends"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TemplateTest, EngineComponentSettings) {
  Scene scene;
  Node* showcase = Resources::Instantiate("scenes/showcase", scene);
  ASSERT_NE(showcase, nullptr);
  EXPECT_EQ(showcase->name(), "showcase");
  auto* cam = showcase->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
  EXPECT_FLOAT_EQ(cam->farClip, 50);
  EXPECT_EQ(cam->depth, -1);
  EXPECT_EQ(cam->cullingMask, 256u);
  ExpectColor(cam->clearColor, 0, 0, 0, 1, "clear colour");
  // Stops the test here if no texture was made, because the next checks read through the pointer.
  ASSERT_TRUE(cam->targetTexture);
  EXPECT_EQ(cam->targetTexture->width, 512);
  EXPECT_EQ(cam->targetTexture->height, 256);
  EXPECT_EQ(cam->targetTexture->name, "showcase");
  Node* screen = showcase->FindChild("screen");
  auto* raw = screen->GetComponent<RawImage>();
  EXPECT_FLOAT_EQ(raw->uvRect.width, 0.5f);
  EXPECT_FALSE(raw->raycastTarget);
  EXPECT_EQ(screen->GetComponent<UIRect>()->pivot, (Vec2{0, 1}));
  EXPECT_EQ(screen->GetComponent<Canvas>()->sortingOrder, 3);
  EXPECT_TRUE(screen->GetComponent<Canvas>()->overrideSorting);
}

TEST_F(TemplateTest, ModulesRegisterTheirOwnComponentTypes) {
  // These are the built-in types. They are found in the global registry although the fixture adds
  // only Probe.
  for (const char* type : {"MeshRenderer", "Camera", "UIRect", "Canvas", "Image", "RawImage", "Text", "CanvasGroup",
                           "Button", "ScrollView"})
    EXPECT_TRUE(ComponentRegistry::Global().Has(type)) << type;

  {
    LogCapture log;
    // One unknown type is enough to refuse the whole template, even though its other component is
    // a built-in one. The index in the message counts from zero, so components[1] is the second
    // entry.
    EXPECT_EQ(Resources::LoadTemplate("units/turret"), nullptr) << "not registered with the global registry";
    EXPECT_TRUE(log.Contains(
        R"(Template "units/turret": node "turret": field "components[1].type": unknown component type "Spinner")"));
  }
  // A registry of its own keeps Spinner out of the global one, on which the refusal above relies.
  // It needs the engine's types too, because the turret also carries a MeshRenderer.
  ComponentRegistry registry;
  RegisterEngineComponents(registry);
  RegisterSpinnerComponents(registry);
  TemplateLibrary library(registry);
  // The registrations have to come before this call, since component types are checked while the
  // template loads. The earlier failure through Resources does not stand in the way of this
  // library.
  auto tpl = library.Load("units/turret");
  ASSERT_TRUE(tpl);
  Scene scene;
  Node* turret = tpl->Instantiate(&scene.root());
  ASSERT_NE(turret, nullptr);
  ASSERT_NE(turret->GetComponent<Spinner>(), nullptr);
  EXPECT_FLOAT_EQ(turret->GetComponent<Spinner>()->speed, 90);
  // The default is Z, so Y can only have come from the name in the file by way of ReadEnum.
  EXPECT_EQ(turret->GetComponent<Spinner>()->axis, Spinner::Axis::Y);
  EXPECT_EQ(turret->GetComponent<MeshRenderer>()->shape, MeshShape::Cylinder);
}

TEST_F(TemplateTest, BrokenTemplatesLogOneLineAndBuildNothing) {
  struct Case {
    const char* path;
    // The complete expected line, compared character by character. When a template is reached
    // through others, the users are appended from the innermost outwards: for cycleA the line
    // first names cycleB, which refers back to it, and then cycleA, which pulled in cycleB.
    const char* line;
  } cases[] = {
      {"broken/syntax",
       "Template \"broken/syntax\": JSON syntax error at line 4, column 18: syntax error while "
       "parsing object key - unexpected ','; expected string literal"},
      {"broken/badLayer",
       R"(Template "broken/badLayer": node "badLayer/bg/icon": field "layer": expected a whole number 0..31)"},
      {"broken/badColor", R"(Template "broken/badColor": node "badColor/bg": field "components[1].color": )"
                          R"(expected a colour "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1)"},
      {"broken/unknownField",
       R"(Template "broken/unknownField": node "unknownField": field "components[0].fillAmout": unknown field)"},
      {"broken/unknownNodeField",
       R"(Template "broken/unknownNodeField": node "unknownNodeField/a": field "postion": unknown field)"},
      {"broken/unknownType",
       R"(Template "broken/unknownType": node "unit": field "components[1].type": unknown component type "Animatorr")"},
      {"broken/badMaterial",
       R"(Template "broken/badMaterial": node "badMaterial": field "components[0].material.colour": unknown field)"},
      {"broken/badScrollRef", R"(Template "broken/badScrollRef": node "badScrollRef": field "components[0].content": )"
                              R"(no node "Viewport/Nope" below this node)"},
      {"broken/notObject", R"(Template "broken/notObject": the file must hold one node object)"},
      {"broken/removeMissing",
       R"(Template "broken/removeMissing": node "removeMissing": field "children[0]": no child "shield" to remove)"},
      {"broken/badInstance",
       R"(Template "broken/badInstance": node "badInstance/s": field "scale": expected [x, y, z] or one number)"},
      {"broken/missingRef", R"(Template "units/nothere": no file "units/nothere.json" in the data folder )"
                            R"((used by "broken/missingRef" at node "missingRef/ghost"))"},
      {"broken/usesBroken",
       R"(Template "broken/badLayer": node "badLayer/bg/icon": field "layer": expected a whole number 0..31 )"
       R"((used by "broken/usesBroken" at node "usesBroken/holder/inner"))"},
      {"broken/cycleA", R"(Template "broken/cycleA": includes itself: broken/cycleA -> broken/cycleB -> broken/cycleA )"
                        R"((used by "broken/cycleB" at node "cycleB") (used by "broken/cycleA" at node "cycleA/b"))"},
      {"broken/escape", R"(Template "../outside": path refused: it leads outside the data folder )"
                        R"((used by "broken/escape" at node "escape/out"))"},
      {"broken/none", R"(Template "broken/none": no file "broken/none.json" in the data folder)"},
      {"", R"(Template "": empty template path)"},
  };
  for (const auto& c : cases) {
    // A new scene for each case, so that the child count at the end speaks for that path alone.
    Scene scene;
    // The second attempt shows that a failure is reported again in full. A loader that remembered
    // it and returned null in silence would pass the first round and fail here.
    for (int attempt = 0; attempt < 2; ++attempt) {
      LogCapture log;
      EXPECT_EQ(Resources::Instantiate(c.path, scene), nullptr) << c.path;
      // Comparing the whole list also proves that there is only one line: a broken template must
      // not add follow-up errors from the files or nodes that use it.
      EXPECT_EQ(log.texts(), std::vector<std::string>{c.line}) << c.path << ", attempt " << attempt;
      // With nothing logged the expression falls back to Info, which makes the check fail cleanly
      // where indexing an empty list would be undefined.
      EXPECT_EQ(log.lines().empty() ? LogLevel::Info : log.lines()[0].level, LogLevel::Error);
    }
    EXPECT_EQ(scene.root().ChildCount(), 0u) << "nothing half-built is left behind: " << c.path;
  }
}
