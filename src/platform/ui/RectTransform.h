#pragma once
// ui::RectTransform: where a UI object sits inside its parent's rect. Layout units are reference
// pixels of the canvas; y grows DOWN (anchor (0,0) is the parent's top-left, (1,1) its bottom-right),
// the same as screen pixels and the draw list. The Transform's local scale (x, y) scales the rect
// about its pivot, and what is below it. The Transform's turn about z (anticlockwise on the screen
// for a positive angle) turns the object and what is below it about its pivot when they are drawn and
// hit-tested; layout itself stays upright (rects, ScreenRect and clip rects ignore it), and turns
// about x and y are not drawn. A dial's needle turns this way.
//
//   anchors:  the parent-relative box [anchorMin, anchorMax] (equal = a point, apart = stretch)
//   size:     (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot:    the point of the rect (0..1) that sits at anchor box point `pivot` + anchoredPosition

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace platform::ui {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // This rect placed inside the parent's placement.
  UiLayout Place(const UiLayout& parent) const;
  // The rect on the engine's current screen.
  UiRect ScreenRect() const;

  // The placement of any object: from its root canvas down (an object without RectTransform fills its
  // parent; an object outside any canvas is placed on the bare screen at scale 1).
  static UiLayout Resolve(const SceneObject& object, glm::vec2 screenSize, glm::vec4 safeArea);
  static UiRect ScreenRectOf(const SceneObject& object);
};

}  // namespace platform::ui
