#pragma once
// Helpers every screen and manager uses: the "empty" test, unique ids, scene look-ups, showing
// and hiding screens, layers, sprite look-up and small file and map helpers. Stateless apart
// from two hooks the program plugs in (screen shown, sprite look-up).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class Button;
}  // namespace engine

// The press events BtnAddEvent can attach to.
enum class ButtonEventType { Click };

class GameUtils {
 public:
  // True exactly for the absent-value marker "empty"; an empty text is not empty.
  static bool IsEmpty(std::string_view str);
  // A fresh id: a random GUID folded into 64 bits, minus the local time in ticks, in hex.
  static std::string GuidTo16String();
  // A direct child named childName, else the same search in each child in order; nullptr if none.
  static engine::Node* CheckChild(engine::Node* node, std::string_view childName);

  // Activates the screen if it is not active in the scene, then always runs the screen-shown
  // hook (the profile stamps its last-seen time there).
  static void ShowUI(engine::Node* screen);
  static void HideUI(engine::Node* screen);
  // Installed by the profile; runs on every ShowUI. An empty hook does nothing.
  static void SetScreenShownHook(std::function<void()> hook);

  // Puts obj and every active descendant on the named layer; an unknown name changes nothing.
  static void ChangeOBJLayer(engine::Node* obj, std::string_view layerName);

  // The sprite path when a sprite exists at resource path `name`, else "" (no sprite: plain colour).
  static std::string GetSprite(const std::string& name);
  // Decides what counts as a sprite; the default accepts an image file "<name>.png" (or the
  // path itself) under the data folder. The resource loader replaces it.
  using SpriteLookup = std::function<bool(const std::string& name)>;
  static void SetSpriteLookup(SpriteLookup lookup);

  // Box grade picture: Senior, Epic, Legend; "empty" for any other grade.
  static std::string GetShopBoxQualityImg(int quality);

  // The keys of a map in its iteration order.
  template <class Map>
  static std::vector<std::string> GetDicKeys(const Map& dic) {
    std::vector<std::string> keys;
    keys.reserve(dic.size());
    for (const auto& entry : dic) keys.push_back(entry.first);
    return keys;
  }

  // Adds callback to the button's listeners for the event.
  static void BtnAddEvent(engine::Button* button, ButtonEventType eventType, std::function<void()> callback);
  // Writes text to the file at path (created or replaced); false when it cannot be written.
  static bool SaveJson(const std::string& text, const std::string& path);
};
