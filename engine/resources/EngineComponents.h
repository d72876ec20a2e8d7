#pragma once
// Template types of the engine's scene, render, camera and UI components. Other engine modules
// (animation, particles, physics, navigation) bring their own Register...Components function.
namespace engine {

class ComponentRegistry;

// MeshRenderer, Camera, UIRect, Canvas, Image, RawImage, Text, CanvasGroup, Button, ScrollView.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
