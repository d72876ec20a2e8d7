#pragma once
// A portrait screen (720 x 1280, canvas scale 1) with one root canvas, and helpers that build
// widgets by their centre relative to the parent's centre and press them through injected input.
#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"

namespace uitest {

using namespace engine;

constexpr float kDt = 1.0f / 60;
constexpr Vec2 kScreenCentre{360, 640};

struct UIFixture {
  Scene scene;
  Input& input;
  EventSystem& events;
  Node* canvas;
  std::map<std::string, int> presses;

  UIFixture() : input(scene.System<Input>()), events(scene.System<EventSystem>()) {
    scene.SetScreenSize({720, 1280});
    canvas = AddCanvas("canvas", 0);
  }

  Node* AddCanvas(const std::string& name, int order, Node* parent = nullptr, bool overrideSorting = false) {
    Node* n = scene.CreateNode(name, parent);
    n->AddComponent<UIRect>();
    auto* c = n->AddComponent<engine::Canvas>();
    c->sortingOrder = order;
    c->overrideSorting = overrideSorting;
    return n;
  }
  Node* Panel(Node* parent, const std::string& name, Vec2 centre, Vec2 size) {
    Node* n = scene.CreateNode(name, parent);
    auto* r = n->AddComponent<UIRect>();
    r->sizeDelta = size;
    r->SetAnchoredPosition(centre);
    return n;
  }
  Node* Picture(Node* parent, const std::string& name, Vec2 centre, Vec2 size) {
    Node* n = Panel(parent, name, centre, size);
    n->AddComponent<engine::Image>();
    return n;
  }
  Node* Btn(Node* parent, const std::string& name, Vec2 centre, Vec2 size = {100, 100}) {
    Node* n = Picture(parent, name, centre, size);
    n->AddComponent<engine::Button>()->AddListener([this, name] { ++presses[name]; });
    return n;
  }
  // A press and release in one frame at a screen point.
  void Tap(Vec2 screen) {
    input.InjectClick(screen);
    scene.Step(kDt);
  }
  void Down(Vec2 screen) {
    input.InjectMouseButton(0, true, screen);
    scene.Step(kDt);
  }
  void MoveTo(Vec2 screen) {
    input.InjectMouseMove(screen);
    scene.Step(kDt);
  }
  void Up(Vec2 screen) {
    input.InjectMouseButton(0, false, screen);
    scene.Step(kDt);
  }
  int Presses() const {
    int total = 0;
    for (auto& [name, count] : presses) total += count;
    return total;
  }
};

}  // namespace uitest
