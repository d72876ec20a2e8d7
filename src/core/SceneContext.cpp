/*
 * Keeps one unowned pointer to the current scene; nested scopes must end in reverse order of
 * creation.
 */
#include "core/SceneContext.h"

namespace {
engine::Scene* gCurrent = nullptr;
}

engine::Scene* SceneContext::Current() { return gCurrent; }
void SceneContext::SetCurrent(engine::Scene* scene) { gCurrent = scene; }

SceneContext::Scope::Scope(engine::Scene& scene) : previous_(gCurrent) { gCurrent = &scene; }
SceneContext::Scope::~Scope() { gCurrent = previous_; }
