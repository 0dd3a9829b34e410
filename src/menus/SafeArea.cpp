/*
 * Converts the engine's safe area into anchors for a RectTransform. Awake fits once, and Update
 * compares the engine's values with the last ones seen and calls Refit when they differ.
 */
#include "menus/SafeArea.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace menus {

void SafeArea::Anchors(glm::vec2 screenSize, const platform::ui::UiRect& safe, glm::vec2& minAnchor,
                       glm::vec2& maxAnchor) {
  if (!(screenSize.x > 0.0f && screenSize.y > 0.0f && safe.size.x > 0.0f && safe.size.y > 0.0f)) {
    minAnchor = glm::vec2(0.0f);
    maxAnchor = glm::vec2(1.0f);
    return;
  }
  // On a 1000 by 2000 screen, a safe area starting at (0, 100) with size 1000 by 1800 gives
  // anchors (0, 0.05) and (1, 0.95).
  minAnchor = glm::clamp(safe.min / screenSize, glm::vec2(0.0f), glm::vec2(1.0f));
  maxAnchor = glm::clamp(safe.max() / screenSize, minAnchor, glm::vec2(1.0f));
}

void SafeArea::Awake() {
  if (!rectTransform)
    if (auto* own = object().GetComponent<platform::ui::RectTransform>()) rectTransform = *own;
  Refit();
}

void SafeArea::Update() {
  if (engine().screenSize() != screen_ || engine().safeArea() != applied_) Refit();
}

void SafeArea::Refit() {
  // Remembered before the check below, so a missing RectTransform is logged once per change, not
  // on every frame.
  screen_ = engine().screenSize();
  applied_ = engine().safeArea();
  if (!rectTransform) {
    log().Warn("game", "SafeArea on '{}': no RectTransform to fit", object().name());
    return;
  }
  safeArea = {{applied_.x, applied_.y}, {applied_.z, applied_.w}};
  Anchors(glm::vec2(screen_), safeArea, minAnchor, maxAnchor);
  rectTransform->anchorMin = minAnchor;
  rectTransform->anchorMax = maxAnchor;
}

}  // namespace menus
