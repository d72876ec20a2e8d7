/*
 * Binds the JSON keys of a template's component settings to the members of the engine's own
 * component types. Each registered function gets a component and a TemplateFields, copies over the
 * keys that are present, and in several cases checks ranges on the result, so values left at their
 * defaults are checked as well. A problem is recorded rather than thrown, so the function runs on
 * to its end and the builder looks at the outcome afterwards. The builder also rejects keys that
 * no call has read, so a new setting has to be read here before a template can use it.
 */
#include "engine/resources/EngineComponents.h"

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {

// Runs on the inner reader that ReadObject makes, so an error is named like
// "components[0].material.color" and an unknown key inside the object is caught there.
void ReadMaterial(Material& m, TemplateFields& f) {
  f.Read("color", m.color);
  f.Read("mainTexture", m.mainTexture);
  f.Read("unlit", m.unlit);
}

// Makes a new RenderTexture on each build, so two instances of one template do not draw into the
// same target.
void ReadRenderTexture(std::shared_ptr<RenderTexture>& target, TemplateFields& f) {
  auto tex = std::make_shared<RenderTexture>();
  f.Read("width", tex->width);
  f.Read("height", tex->height);
  f.Read("name", tex->name);
  // One error under "width" covers both sides: 1 and 8192 pass, 0 and 8193 do not. A side the
  // template omits is tested at its default.
  if (tex->width <= 0 || tex->height <= 0 || tex->width > 8192 || tex->height > 8192)
    f.Error("width", "render texture size must be 1..8192");
  target = std::move(tex);
}

}  // namespace

// The text given to Add is what a template writes as "type", and the names in the enum tables are
// matched exactly, case included. Renaming either breaks the files that use it.
void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<MeshRenderer>("MeshRenderer", [](MeshRenderer& c, TemplateFields& f) {
    f.ReadEnum("shape", c.shape,
               {{"Box", MeshShape::Box},
                {"Sphere", MeshShape::Sphere},
                {"Cylinder", MeshShape::Cylinder},
                {"Cone", MeshShape::Cone},
                {"Plane", MeshShape::Plane},
                {"Capsule", MeshShape::Capsule},
                {"Billboard", MeshShape::Billboard}});
    f.Read("size", c.size);
    f.Read("offset", c.offset);
    f.Read("visible", c.visible);
    // Capturing c by reference works because ReadObject calls the lambda before it returns, unlike
    // the deferred steps of ReadNode and AfterAttach.
    f.ReadObject("material", [&](TemplateFields& m) { ReadMaterial(c.material, m); });
  });

  registry.Add<Camera>("Camera", [](Camera& c, TemplateFields& f) {
    f.Read("fieldOfView", c.fieldOfView);
    f.Read("nearClip", c.nearClip);
    f.Read("farClip", c.farClip);
    f.Read("clearColor", c.clearColor);
    f.Read("clearWithColor", c.clearWithColor);
    f.Read("depth", c.depth);
    f.Read("cullingMask", c.cullingMask);
    f.ReadObject("targetTexture", [&](TemplateFields& t) { ReadRenderTexture(c.targetTexture, t); });
    // The negated form also fails for NaN. Both ends are excluded because a perspective projection
    // depends on the tangent of half the angle, which is 0 at 0 degrees and unbounded at 180.
    if (!(c.fieldOfView > 0 && c.fieldOfView < 180)) f.Error("fieldOfView", "must be between 0 and 180 degrees");
    if (!(c.nearClip > 0)) f.Error("nearClip", "must be above 0");
    // Has to follow both reads, since it compares final values: nearClip 50 with farClip 20 fails
    // whichever of the two the template sets.
    if (!(c.farClip > c.nearClip)) f.Error("farClip", "must be beyond nearClip");
  });

  registry.Add<UIRect>("UIRect", [](UIRect& c, TemplateFields& f) {
    f.Read("anchorMin", c.anchorMin);
    f.Read("anchorMax", c.anchorMax);
    f.Read("pivot", c.pivot);
    f.Read("sizeDelta", c.sizeDelta);
    // The anchored position depends on the parent's rect, known only once the tree is attached.
    if (f.Has("anchoredPosition")) {
      Vec2 p;
      f.Read("anchoredPosition", p);
      UIRect* rect = &c;
      // The step runs after this function has returned, so the local p is copied into it. If the
      // value was malformed the build fails before attach steps run, so p is never applied.
      f.AfterAttach([rect, p] { rect->SetAnchoredPosition(p); });
    }
  });

  registry.Add<Canvas>("Canvas", [](Canvas& c, TemplateFields& f) {
    f.Read("referenceResolution", c.referenceResolution);
    f.Read("matchWidthOrHeight", c.matchWidthOrHeight);
    f.Read("sortingOrder", c.sortingOrder);
    f.Read("overrideSorting", c.overrideSorting);
  });

  registry.Add<Image>("Image", [](Image& c, TemplateFields& f) {
    f.Read("sprite", c.sprite);
    f.Read("color", c.color);
    f.Read("raycastTarget", c.raycastTarget);
    f.ReadEnum("fillMethod", c.fillMethod,
               {{"None", FillMethod::None},
                {"Horizontal", FillMethod::Horizontal},
                {"Vertical", FillMethod::Vertical},
                {"Radial360", FillMethod::Radial360}});
    f.Read("fillAmount", c.fillAmount);
    f.Read("fillOrigin", c.fillOrigin);
    f.Read("preserveAspect", c.preserveAspect);
    f.Read("cornerRadius", c.cornerRadius);
    // Both ends are allowed, and a value outside is refused, not clamped: 1 passes, 1.01 is an
    // error.
    if (c.fillAmount < 0 || c.fillAmount > 1) f.Error("fillAmount", "must be between 0 and 1");
  });

  registry.Add<RawImage>("RawImage", [](RawImage& c, TemplateFields& f) {
    f.Read("texturePath", c.texturePath);
    f.Read("uvRect", c.uvRect);
    f.Read("color", c.color);
    f.Read("raycastTarget", c.raycastTarget);
  });

  registry.Add<Text>("Text", [](Text& c, TemplateFields& f) {
    f.Read("text", c.text);
    f.Read("fontSize", c.fontSize);
    f.Read("color", c.color);
    f.ReadEnum("alignment", c.alignment,
               {{"UpperLeft", TextAlign::UpperLeft},
                {"UpperCenter", TextAlign::UpperCenter},
                {"UpperRight", TextAlign::UpperRight},
                {"MiddleLeft", TextAlign::MiddleLeft},
                {"MiddleCenter", TextAlign::MiddleCenter},
                {"MiddleRight", TextAlign::MiddleRight},
                {"LowerLeft", TextAlign::LowerLeft},
                {"LowerCenter", TextAlign::LowerCenter},
                {"LowerRight", TextAlign::LowerRight}});
    f.Read("bold", c.bold);
    f.Read("outline", c.outline);
    f.Read("raycastTarget", c.raycastTarget);
    if (c.fontSize <= 0) f.Error("fontSize", "must be above 0");
  });

  registry.Add<CanvasGroup>("CanvasGroup", [](CanvasGroup& c, TemplateFields& f) {
    f.Read("alpha", c.alpha);
    f.Read("interactable", c.interactable);
    f.Read("blocksRaycasts", c.blocksRaycasts);
    if (c.alpha < 0 || c.alpha > 1) f.Error("alpha", "must be between 0 and 1");
  });

  registry.Add<Button>("Button", [](Button& c, TemplateFields& f) { f.Read("interactable", c.interactable); });

  registry.Add<ScrollView>("ScrollView", [](ScrollView& c, TemplateFields& f) {
    // Only queues the lookup: a node's components are built before its children, so the viewport
    // and content nodes do not exist yet. The handles are filled through a reference later, so c
    // must stay at its address until the tree is complete.
    f.ReadNode("viewport", c.viewport);
    f.ReadNode("content", c.content);
    f.Read("horizontal", c.horizontal);
    f.Read("vertical", c.vertical);
    f.Read("scrollSensitivity", c.scrollSensitivity);
  });
}

}  // namespace engine
