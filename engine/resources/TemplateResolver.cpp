/*
 * Turns the JSON of one template file into a complete node tree, stopping at the first problem.
 * ResolveNode splits the work: a node without a reference goes to PlainNode, which lays its fields
 * over the defaults, while one with a reference is fetched through the load callback and goes to
 * ApplyPatch, which lays its fields over a copy of the loaded tree. Both ways lead back to
 * ResolveNode for new children and share SetField and CheckComponent, so a field obeys the same
 * rules in either. After a false return the output may be half built and only error_ is of use.
 */
#include "engine/resources/TemplateResolver.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/json/JsonParse.h"
#include "engine/resources/Template.h"

namespace engine {

using nlohmann::json;

namespace {

std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// A plain node starts with all nine keys, so the patch code can read name, components and children
// without testing for them first.
json DefaultNode(const std::string& name) {
  return json{{"name", name},       {"tag", "Untagged"},           {"layer", 0},
              {"active", true},     {"position", {0, 0, 0}},       {"rotation", {0, 0, 0}},
              {"scale", {1, 1, 1}}, {"components", json::array()}, {"children", json::array()}};
}

bool IsNodeField(const std::string& key) {
  return key == "tag" || key == "layer" || key == "active" || key == "position" || key == "rotation" || key == "scale";
}

bool Numbers(const json& v, size_t count) {
  if (!v.is_array() || v.size() != count) return false;
  for (auto& n : v)
    if (!n.is_number()) return false;
  return true;
}

// Nested objects merge key by key; anything else in the patch replaces the base value.
void MergeInto(json& base, const json& patch) {
  for (auto& [k, v] : patch.items()) {
    if (k == "remove") continue;
    auto it = base.find(k);
    // Patching {"size": {"x": 1, "y": 2}} with {"size": {"x": 5}} gives x 5 and keeps y 2. A list
    // is swapped whole, and a null is stored as null rather than deleting the key.
    if (it != base.end() && it->is_object() && v.is_object())
      MergeInto(*it, v);
    else
      base[k] = v;
  }
}

// Tests only that the key is there; ResolveNode checks its value and refuses a node that has both.
std::optional<std::string> ReferenceKey(const json& node) {
  bool t = node.contains("template"), e = node.contains("extends");
  if (t) return std::string("template");
  if (e) return std::string("extends");
  return std::nullopt;
}

}  // namespace

TemplateResolver::TemplateResolver(std::string file, LoadFn load) : file_(std::move(file)), load_(std::move(load)) {}

// Returns false so a check can end in one statement. Each call overwrites error_, so callers must
// pass a false straight up or the first problem is lost.
bool TemplateResolver::Fail(std::string node, std::string field, std::string problem) {
  error_ = TemplateError{file_, std::move(node), std::move(field), std::move(problem), {}};
  return false;
}

bool TemplateResolver::ResolveRoot(const json& in, const std::string& defaultName, json& out) {
  if (!in.is_object()) return Fail("", "", "the file must hold one node object");
  if (!ResolveNode(in, "", defaultName, out)) return false;
  // Each file was read within the nesting limit, but templates placed inside templates add up;
  // the finished tree keeps to the same limit, so building and copying it stay shallow.
  if (JsonDepth(out) > static_cast<size_t>(kJsonMaxDepth)) {
    out = json();
    return Fail(
        "", "children",
        "nodes nest deeper than " + std::to_string(kJsonMaxDepth) + " levels, counting the templates placed inside");
  }
  return true;
}

bool TemplateResolver::ResolveNode(const json& in, const std::string& parentPath, const std::string& defaultName,
                                   json& out) {
  auto refKey = ReferenceKey(in);
  if (!refKey) return PlainNode(in, parentPath, defaultName, out);
  // Used for error paths only: an unnamed child instance is shown as "Node" here, though it will
  // keep its template's name.
  std::string shownName = in.contains("name") && in["name"].is_string() ? in["name"].get<std::string>() : defaultName;
  std::string path = Join(parentPath, shownName);
  if (in.contains("template") && in.contains("extends"))
    return Fail(path, "extends", "use either \"template\" or \"extends\", not both");
  const json& ref = in[*refKey];
  if (!ref.is_string() || ref.get_ref<const std::string&>().empty())
    return Fail(path, *refKey, "expected the resource path of a template");
  TemplateError inner;
  auto base = load_(ref.get<std::string>(), inner);
  // The inner error keeps its own file and node; this use is appended to usedBy, so text already
  // there stays.
  if (!base) {
    error_ = std::move(inner);
    error_.usedBy += " (used by \"" + file_ + "\" at node \"" + path + "\")";
    return false;
  }
  // The loaded template is const and may be shared with other loads, so the patch works on a copy.
  out = base->root();
  // A file's root is named after the file; an instance inside a tree keeps its template's name.
  if (parentPath.empty()) out["name"] = defaultName;
  // ApplyPatch refuses keys it does not know, so the reference has to come off first. A name in
  // the patch still wins over the one set above.
  json patch = in;
  patch.erase(*refKey);
  return ApplyPatch(out, patch, parentPath);
}

bool TemplateResolver::PlainNode(const json& in, const std::string& parentPath, const std::string& defaultName,
                                 json& out) {
  out = DefaultNode(defaultName);
  // The name is read ahead of the loop because json walks its keys in sorted order: children and
  // components come before name, and their error paths need it.
  if (auto it = in.find("name"); it != in.end()) {
    if (!it->is_string()) return Fail(Join(parentPath, defaultName), "name", "expected a text");
    out["name"] = *it;
  }
  std::string path = Join(parentPath, out["name"].get<std::string>());
  for (auto& [key, value] : in.items()) {
    if (key == "name" || key == "comment") continue;
    if (IsNodeField(key)) {
      if (!SetField(out, key, value, path)) return false;
    } else if (key == "components") {
      if (!value.is_array()) return Fail(path, key, "expected a list of components");
      for (size_t i = 0; i < value.size(); ++i) {
        std::string field = "components[" + std::to_string(i) + "]";
        if (!CheckComponent(value[i], path, field)) return false;
        if (value[i].contains("remove")) return Fail(path, field + ".remove", "only a patch can remove a component");
        out["components"].push_back(value[i]);
      }
    } else if (key == "children") {
      if (!value.is_array()) return Fail(path, key, "expected a list of nodes");
      for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_object()) return Fail(path, "children[" + std::to_string(i) + "]", "expected a node object");
        if (value[i].contains("remove"))
          return Fail(path, "children[" + std::to_string(i) + "].remove", "only a patch can remove a child");
        json child;
        if (!ResolveNode(value[i], path, "Node", child)) return false;
        out["children"].push_back(std::move(child));
      }
    } else {
      return Fail(path, key, "unknown field");
    }
  }
  return true;
}

bool TemplateResolver::SetField(json& node, const std::string& key, const json& value, const std::string& path) {
  if (key == "tag") {
    if (!value.is_string()) return Fail(path, key, "expected a text");
  } else if (key == "layer") {
    // A fraction is refused even when it is whole, such as 3.0. An unsigned value too large for
    // int64_t turns negative in the conversion, so it fails the range as well.
    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 31)
      return Fail(path, key, "expected a whole number 0..31");
  } else if (key == "active") {
    if (!value.is_boolean()) return Fail(path, key, "expected true or false");
  } else if (key == "position") {
    // The short form sets z to 0, also in a patch: [5, 2] over [1, 1, 7] gives [5, 2, 0], not [5,
    // 2, 7].
    if (Numbers(value, 2)) {
      node[key] = {value[0], value[1], 0};
      return true;
    }
    if (!Numbers(value, 3)) return Fail(path, key, "expected [x, y, z] or [x, y]");
  } else if (key == "rotation") {
    if (!Numbers(value, 3)) return Fail(path, key, "expected Euler angles [x, y, z] in degrees");
  } else if (key == "scale") {
    if (value.is_number()) {
      node[key] = {value, value, value};
      return true;
    }
    if (!Numbers(value, 3)) return Fail(path, key, "expected [x, y, z] or one number");
  }
  node[key] = value;
  return true;
}

bool TemplateResolver::CheckComponent(const json& entry, const std::string& path, const std::string& field) {
  if (!entry.is_object()) return Fail(path, field, "expected a component object");
  auto type = entry.find("type");
  if (type == entry.end() || !type->is_string() || type->get_ref<const std::string&>().empty())
    return Fail(path, field + ".type", "expected the component's type name");
  if (auto remove = entry.find("remove"); remove != entry.end() && !remove->is_boolean())
    return Fail(path, field + ".remove", "expected true or false");
  return true;
}

bool TemplateResolver::ApplyPatch(json& node, const json& patch, const std::string& parentPath) {
  if (auto it = patch.find("name"); it != patch.end()) {
    if (!it->is_string()) return Fail(Join(parentPath, node["name"].get<std::string>()), "name", "expected a text");
    node["name"] = *it;
  }
  // Taken after the rename, so later errors show the name the node ends up with.
  std::string path = Join(parentPath, node["name"].get<std::string>());
  for (auto& [key, value] : patch.items()) {
    if (key == "name" || key == "comment") continue;
    if (IsNodeField(key)) {
      if (!SetField(node, key, value, path)) return false;
    } else if (key == "components") {
      if (!PatchComponents(node, value, path)) return false;
    } else if (key == "children") {
      if (!PatchChildren(node, value, path)) return false;
    } else {
      return Fail(path, key, "unknown field");
    }
  }
  return true;
}

bool TemplateResolver::PatchComponents(json& node, const json& list, const std::string& path) {
  if (!list.is_array()) return Fail(path, "components", "expected a list of components");
  // Match against the base as it was, so removing one component does not shift the next match.
  std::vector<std::optional<json>> slots;
  for (auto& c : node["components"]) slots.emplace_back(c);
  const size_t baseCount = slots.size();
  // Counts entries per type so that repeats pair up in order: over base types A, B, A, two merging
  // A entries go to slots 0 and 2.
  std::map<std::string, int> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    std::string field = "components[" + std::to_string(i) + "]";
    if (!CheckComponent(entry, path, field)) return false;
    std::string type = entry["type"].get<std::string>();
    int nth = seen[type]++;
    std::optional<size_t> match;
    // The search ends at baseCount, so an entry cannot merge into a component added by this same
    // list: with one A in the base, a second merging A entry is appended.
    for (size_t s = 0, count = 0; s < baseCount; ++s) {
      if (slots[s] && (*slots[s])["type"] == type && static_cast<int>(count++) == nth) {
        match = s;
        break;
      }
    }
    bool remove = entry.value("remove", false);
    if (remove) {
      if (!match) return Fail(path, field, "no \"" + type + "\" component to remove");
      slots[*match].reset();
    } else if (match) {
      MergeInto(*slots[*match], entry);
    } else {
      json added = entry;
      added.erase("remove");
      slots.emplace_back(std::move(added));
    }
  }
  json result = json::array();
  for (auto& s : slots)
    if (s) result.push_back(std::move(*s));
  node["components"] = std::move(result);
  return true;
}

bool TemplateResolver::PatchChildren(json& node, const json& list, const std::string& path) {
  if (!list.is_array()) return Fail(path, "children", "expected a list of nodes");
  // Unlike components, entries act on the list as earlier entries left it: two plain entries named
  // Gun, over a node without one, first add the child and then patch it.
  json& children = node["children"];
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    std::string field = "children[" + std::to_string(i) + "]";
    if (!entry.is_object()) return Fail(path, field, "expected a node object");
    if (auto remove = entry.find("remove"); remove != entry.end() && !remove->is_boolean())
      return Fail(path, field + ".remove", "expected true or false");
    bool remove = entry.value("remove", false);
    // The flag is dropped because ResolveNode and ApplyPatch would report it as an unknown field.
    json body = entry;
    body.erase("remove");
    // An instance is appended even if a child of that name exists; it is not matched by name.
    if (ReferenceKey(entry)) {
      if (remove) return Fail(path, field + ".remove", "a template instance is added, not removed");
      json child;
      if (!ResolveNode(body, path, "Node", child)) return false;
      children.push_back(std::move(child));
      continue;
    }
    json* match = nullptr;
    size_t matchIndex = 0;
    // The first child with the name is taken and later duplicates are left alone. An unnamed entry
    // matches nothing: it is added as a new child called "Node", or fails if it asks for removal.
    if (auto name = entry.find("name"); name != entry.end() && name->is_string()) {
      for (size_t c = 0; c < children.size(); ++c)
        if (children[c]["name"] == *name) {
          match = &children[c];
          matchIndex = c;
          break;
        }
    }
    if (remove) {
      if (!match) return Fail(path, field, "no child \"" + entry.value("name", std::string()) + "\" to remove");
      children.erase(matchIndex);
    } else if (match) {
      // The name was the match key, so a patch made this way cannot rename the child.
      if (!ApplyPatch(*match, body, path)) return false;
    } else {
      json child;
      if (!ResolveNode(body, path, "Node", child)) return false;
      children.push_back(std::move(child));
    }
  }
  return true;
}

}  // namespace engine
