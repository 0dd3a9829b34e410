#pragma once
// UiRect: an axis-aligned rectangle in screen pixels (origin top-left, y down), and the placement of
// a UI object: its rect and how many screen pixels one of its layout units is (canvas scale times the
// local scales above it).

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace platform::ui {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  UiRect Intersect(const UiRect& o) const {
    glm::vec2 lo = glm::max(min, o.min);
    glm::vec2 hi = glm::min(max(), o.max());
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
  }
};

struct UiLayout {
  UiRect rect;
  glm::vec2 scale{1.0f};  // screen pixels per layout unit
};

}  // namespace platform::ui
