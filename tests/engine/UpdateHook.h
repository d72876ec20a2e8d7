#pragma once
// Runs a function from a component's frame update, so tests can act "during a frame".
#include <functional>

#include "engine/scene/Component.h"

struct UpdateHook : engine::Component {
  std::function<void()> fn;
  explicit UpdateHook(std::function<void()> f) : fn(std::move(f)) {}
  void OnUpdate(float) override {
    if (fn) fn();
  }
};
