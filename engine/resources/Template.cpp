/*
 * Turns the resolved JSON of one template into live nodes. BuildNode creates a node, runs the
 * factory of each component with its settings, then recurses into the children, and the first
 * failure abandons the partial tree. BuildTree then runs the steps the factories queued: first
 * those that need the whole tree, then those that depend on the parent. The state that collects
 * errors and steps is made anew for each build.
 */
#include "engine/resources/Template.h"

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

using nlohmann::json;

namespace {

Vec3 ToVec3(const json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; }

// Expects a resolved tree with every field present. A missing field or wrong type throws a JSON
// exception, which BuildTree turns into an ordinary error.
std::shared_ptr<Node> BuildNode(const json& j, const std::string& path, const ComponentRegistry& registry,
                                TemplateBuildState& state) {
  auto node = Node::Create(j.at("name").get<std::string>());
  node->SetTag(j.at("tag").get<std::string>());
  node->SetLayer(j.at("layer").get<int>());
  node->SetActive(j.at("active").get<bool>());
  node->SetLocalPosition(ToVec3(j.at("position")));
  node->SetLocalEulerAngles(ToVec3(j.at("rotation")));
  node->SetLocalScale(ToVec3(j.at("scale")));

  const json& components = j.at("components");
  for (size_t i = 0; i < components.size(); ++i) {
    const json& settings = components[i];
    std::string field = "components[" + std::to_string(i) + "]";
    const std::string& type = settings.at("type").get_ref<const std::string&>();
    const ComponentRegistry::Factory* factory = registry.Find(type);
    if (!factory) {
      state.Fail(path, field + ".type", "unknown component type \"" + type + "\"");
      return nullptr;
    }
    TemplateFields fields(settings, *node, path, field, state);
    // Marks "type" as read, since it was taken straight from the JSON above. Without this
    // CheckAllRead would report it as an unknown field.
    fields.Raw("type");
    Component* made = (*factory)(*node, fields);
    // CheckAllRead can itself record a failure, so failed() is tested again after it. This order
    // lets a precise setting error win over the general "could not be created".
    if (!state.failed()) fields.CheckAllRead();
    if (!made && !state.failed()) state.Fail(path, field, "component \"" + type + "\" could not be created");
    if (state.failed()) return nullptr;
  }
  for (const json& childJson : j.at("children")) {
    std::string childPath = path + "/" + childJson.at("name").get<std::string>();
    auto child = BuildNode(childJson, childPath, registry, state);
    if (!child) return nullptr;
    node->AddChild(std::move(child));
  }
  return node;
}

}  // namespace

// Keeps the address of registry, which must therefore outlive the template.
Template::Template(std::string path, json root, ComponentRegistry& registry)
    : path_(std::move(path)), root_(std::move(root)), registry_(&registry) {}

std::shared_ptr<Node> Template::BuildTree(TemplateError& error, bool runAttachSteps, Node* parent) const {
  TemplateBuildState state;
  state.file = path_;
  std::shared_ptr<Node> root;
  try {
    root = BuildNode(root_, root_.at("name").get<std::string>(), *registry_, state);
  } catch (const json::exception& e) {
    state.Fail("", "", std::string("malformed template tree: ") + e.what());
  }
  // These steps can fail too, for instance when a ReadNode path matches no node, so failed() is
  // tested once more before anything is attached.
  if (!state.failed())
    for (auto& step : state.afterBuild) step();
  if (state.failed()) {
    error = *state.error;
    return nullptr;
  }
  if (parent) {
    // Attach while inactive, settle the layout, then activate: OnCreate sees a finished tree.
    bool rootActive = root->activeSelf();
    // The switch is temporary: rootActive holds the template's own setting, so a root with
    // "active": false stays inactive after the attach steps.
    root->SetActive(false);
    parent->AddChild(root);
    for (auto& step : state.afterAttach) step();
    if (rootActive) root->SetActive(true);
  } else if (runAttachSteps) {
    // Without a parent the attach steps still run, on the detached tree.
    for (auto& step : state.afterAttach) step();
  }
  return root;
}

std::shared_ptr<Node> Template::TryBuild(TemplateError& error) const { return BuildTree(error, true, nullptr); }

std::shared_ptr<Node> Template::Build() const {
  TemplateError error;
  auto root = BuildTree(error, true, nullptr);
  if (!root) Log::Error(error.ToString());
  return root;
}

Node* Template::Instantiate(Node* parent) const {
  if (!parent) {
    Log::Error("Template \"" + path_ + "\": no parent node to instantiate under");
    return nullptr;
  }
  TemplateError error;
  auto root = BuildTree(error, true, parent);
  if (!root) {
    Log::Error(error.ToString());
    return nullptr;
  }
  // The local shared_ptr ends here, so the node lives on through the reference its parent took in
  // AddChild. The caller gets a pointer that owns nothing.
  return root.get();
}

}  // namespace engine
