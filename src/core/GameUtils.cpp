/*
 * Implements the shared helpers for ids, node searches, screens, layers, sprites, buttons and
 * files. Two replaceable hooks, kept in one static object, are the only state: ShowUI runs one and
 * GetSprite consults the other. Node and button helpers accept null and then skip the scene work.
 */
#include "core/GameUtils.h"

#include <cstdio>
#include <fstream>

#include "config/DEFINE.h"
#include "config/KeyCodes.h"
#include "core/GameLayers.h"
#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Guid.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

namespace {

struct Hooks {
  std::function<void()> screenShown;
  GameUtils::SpriteLookup spriteLookup;
};

// Built on first use, so a hook can be installed even during static initialization of another
// source file.
Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

bool DefaultSpriteLookup(const std::string& name) {
  return engine::Resources::Exists(name, ".png") || engine::Resources::Exists(name);
}

// The starting node is changed even when inactive. An inactive child is skipped with its whole
// subtree, so active flags below it do not matter.
void SetLayerOnActive(engine::Node& node, int layer) {
  node.SetLayer(layer);
  for (auto& child : node.children())
    if (child->activeSelf()) SetLayerOnActive(*child, layer);
}

}  // namespace

bool GameUtils::IsEmpty(std::string_view str) { return str == DEFINE::STRING_EMPTY; }

std::string GameUtils::GuidTo16String() {
  // Products wrap on overflow, as the id has always been computed; unsigned keeps that defined.
  uint64_t p = 1;
  // Adding 1 keeps a zero byte from turning the whole product into 0: bytes 0 and 4 contribute 1 *
  // 5.
  for (uint8_t b : engine::Guid::New().bytes) p *= static_cast<uint64_t>(b) + 1;
  p -= static_cast<uint64_t>(engine::Clock::LocalTicks());
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(p));
  return buf;
}

engine::Node* GameUtils::CheckChild(engine::Node* node, std::string_view childName) {
  if (!node) return nullptr;
  if (engine::Node* direct = node->FindChild(childName)) return direct;
  // Direct children are all checked before descending, but each child's subtree is then finished
  // before the next. A deep match under the first child thus beats a shallower one under the
  // second.
  for (auto& child : node->children())
    if (engine::Node* found = CheckChild(child.get(), childName)) return found;
  return nullptr;
}

void GameUtils::ShowUI(engine::Node* screen) {
  if (screen && !screen->ActiveInScene()) screen->SetActive(true);
  // Runs even for a null or already active screen.
  if (TheHooks().screenShown) TheHooks().screenShown();
}

void GameUtils::HideUI(engine::Node* screen) {
  if (screen) screen->SetActive(false);
}

void GameUtils::SetScreenShownHook(std::function<void()> hook) { TheHooks().screenShown = std::move(hook); }

void GameUtils::ChangeOBJLayer(engine::Node* obj, std::string_view layerName) {
  if (!obj) return;
  int layer = GameLayers::NameToLayer(layerName);
  if (layer < 0) {
    engine::Log::Error("ChangeOBJLayer: no layer named \"" + std::string(layerName) + "\"");
    return;
  }
  SetLayerOnActive(*obj, layer);
}

std::string GameUtils::GetSprite(const std::string& name) {
  // Both the empty text and the "empty" marker mean no sprite, so neither reaches the look-up.
  if (name.empty() || IsEmpty(name)) return "";
  const SpriteLookup& lookup = TheHooks().spriteLookup;
  // An installed look-up replaces the default file test entirely; the two are not combined.
  bool found = lookup ? lookup(name) : DefaultSpriteLookup(name);
  return found ? name : "";
}

void GameUtils::SetSpriteLookup(SpriteLookup lookup) { TheHooks().spriteLookup = std::move(lookup); }

std::string GameUtils::GetShopBoxQualityImg(int quality) {
  switch (quality) {
    case ShopQuality::Senior:
      return "Texture/UI/gaoji";
    case ShopQuality::Epic:
      return "Texture/UI/shishi";
    case ShopQuality::Legend:
      return "Texture/UI/chuanqi";
    default:
      return DEFINE::STRING_EMPTY;
  }
}

void GameUtils::BtnAddEvent(engine::Button* button, ButtonEventType eventType, std::function<void()> callback) {
  // An empty callback is refused here, so it never joins the listeners.
  if (!button || !callback) return;
  switch (eventType) {
    case ButtonEventType::Click:
      button->AddListener(std::move(callback));
      break;
  }
}

bool GameUtils::SaveJson(const std::string& text, const std::string& path) {
  // Truncation happens on opening, so the old content is gone even if the write then fails.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << text;
  // Closing flushes the buffer, so a late write error, such as a full disk, shows in the stream
  // state tested next.
  out.close();
  return static_cast<bool>(out);
}
