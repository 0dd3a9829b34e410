#pragma once
// SafeArea: fits a panel into the part of the screen that no notch or rounded corner covers, as the
// platform reports it (the whole window on a desktop). The panel's anchors become the safe area's
// corners over the screen size, so the panel must sit directly in a full-screen parent (a canvas
// root) with no offsets of its own. Fitted when created, and again whenever the screen or its safe
// area changes (a turned phone, a resized window). Layout is y down: `minAnchor` is the top-left.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRect.h"

namespace menus {

class SafeArea : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::RectTransform> rectTransform;  // the panel's own when not set
  platform::ui::UiRect safeArea;                             // in screen pixels, as last applied
  glm::vec2 minAnchor{0.0f};
  glm::vec2 maxAnchor{1.0f};

  // The anchors of a panel filling `safe` on a screen of `screenSize` pixels; the whole screen for an
  // empty safe area or screen.
  static void Anchors(glm::vec2 screenSize, const platform::ui::UiRect& safe, glm::vec2& minAnchor,
                      glm::vec2& maxAnchor);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Refit();
  glm::ivec2 screen_{0};
  glm::vec4 applied_{-1.0f};
};

}  // namespace menus
