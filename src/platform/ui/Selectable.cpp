// Selectable state tints.
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace platform::ui {

// Eases the target's tint toward one state colour, with disabled winning over pressed and pressed
// over hovered. Each call covers dt / fadeDuration of the remaining gap, so 0.016 s of 0.08 closes
// a fifth.
void Selectable::UpdateTint(float dt) {
  Graphic* target = targetGraphic.get();
  if (target == nullptr) return;
  glm::vec4 goal = colors.normal;
  if (!IsInteractable())
    goal = colors.disabled;
  else if (isPressed())
    goal = colors.pressed;
  else if (isHovered())
    goal = colors.highlighted;
  const float t = colors.fadeDuration <= 0.0f ? 1.0f : std::clamp(dt / colors.fadeDuration, 0.0f, 1.0f);
  target->tint += (goal - target->tint) * t;
}

void Selectable::OnDisable() {
  pressCount_ = 0;
  hoverCount_ = 0;
}

}  // namespace platform::ui
