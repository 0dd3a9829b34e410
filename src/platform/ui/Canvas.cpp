// Canvas scaling from the reference resolution and safe-area fitting.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

// Turns the screen size and safe area into the placement a UI tree is laid out from. RootLayout
// picks the rectangle, takes the base scale from ScaleFor and multiplies in the player's interface
// size as far as the room allows. OnEnable registers the canvas with the UI system when the engine
// has one.
float Canvas::ScaleFor(glm::vec2 screen) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  // Blending exponents multiplies the ratios: twice the width and half the height at match 0.5
  // give 2^(1 - 2 * 0.5) = 1.
  return std::exp2(logW + (logH - logW) * match);
}

UiLayout Canvas::RootLayout(glm::vec2 screen, glm::vec4 safeArea) const {
  UiLayout root;
  root.rect = {{0, 0}, screen};
  if (fitSafeArea && safeArea.z > 0 && safeArea.w > 0)
    root.rect = UiRect{{safeArea.x, safeArea.y}, {safeArea.z, safeArea.w}}.Intersect(root.rect);
  const float base = ScaleFor(screen);
  float player = 1.0f;
  if (followsPlayerScale)
    if (const UiSystem* ui = UiSystem::Of(engine())) player = ui->playerScale();
  if (player > 1.0f)
    for (int axis = 0; axis < 2; ++axis) {
      const float room = minPlayerUnits[axis] < 0.0f ? referenceResolution[axis] : minPlayerUnits[axis];
      // With the defaults a 1920x1080 screen has base 1, so a player scale of 1.5 is cut to 1080 /
      // 1080 = 1.
      if (room > 0.0f) player = std::max(1.0f, std::min(player, root.rect.size[axis] / (base * room)));
    }
  root.scale = glm::vec2(base * player);
  return root;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
    if (t->object().GetComponent<Canvas>() != nullptr) return false;
  return true;
}

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Of(engine())) ui->Register(*this);
}

}  // namespace platform::ui
