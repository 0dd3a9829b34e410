#pragma once
// ui::Canvas: the root of a UI tree drawn over the 3D view. Its layout units are pixels of the
// reference resolution; the scale to screen pixels blends the width and height ratios (in log space,
// so 0.5 is the geometric mean). Canvases draw in ascending sort order; a Canvas below another Canvas
// is just a group of the outer one. Layout is y down: (0,0) is the top-left corner.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace platform::ui {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;  // 0 = follow width, 1 = follow height
  float scaleFactor = 1.0f;         // ConstantPixelSize only
  int sortOrder = 0;
  // Lay the children out inside the screen's safe area instead of the whole screen.
  bool fitSafeArea = false;
  // Grows or shrinks with the player's interface size (the UI system's `playerScale`) on top of the
  // scale above; off for a canvas that must keep its size whatever the player chose.
  bool followsPlayerScale = true;
  // The layout's room: the player's size grows the canvas only while it keeps at least this many
  // layout units across (x) and down (y); below 0 the reference resolution (a layout that fills its
  // reference screen, as most do, grows only on a screen with room to spare), 0 no limit. The
  // player's size never shrinks a canvas below its own scale on this account.
  glm::vec2 minPlayerUnits{-1.0f};

  float ScaleFor(glm::vec2 screenSize) const;
  // The canvas's own placement: the screen (or its safe area) with the canvas scale, times the
  // player's interface size where the canvas follows it.
  UiLayout RootLayout(glm::vec2 screenSize, glm::vec4 safeArea) const;
  // False when another Canvas sits above it in the hierarchy.
  bool isRootCanvas() const;

 protected:
  void OnEnable() override;
};

}  // namespace platform::ui
