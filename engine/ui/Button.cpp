/*
 * Emits pressed_ unless the button is non-interactable, inactive or disabled.
 */
#include "engine/ui/Widgets.h"

namespace engine {

void Button::Press() {
  if (!interactable || !IsActiveAndEnabled()) return;
  pressed_.Emit();
}

}  // namespace engine
