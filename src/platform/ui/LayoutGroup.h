#pragma once
// ui::LayoutGroup: places its active children (those with a RectTransform) as a row, a column or a
// grid inside its rect less the padding, with spacing between them, the block of children aligned
// at the start, centre or end of each axis. Children that are switched off take no room.
//
//   Row / Column: each child keeps its own size (with stretchAcross, it takes the inner height of a
//                 row / the inner width of a column), left to right / top to bottom.
//   Grid:         every child takes cellSize, left to right in rows from the top; `columns` a row,
//                 or as many as fit the inner width when it is 0.
//
// Children are given point anchors at the group's top-left and keep their pivots; the layout ignores
// their local scale, so a child that pops keeps its cell. With fitWidth / fitHeight the group sizes
// itself to its children plus the padding along that axis (the content of a scroll view); a grid
// fitting its width with `columns` 0 is one row.
//
// The UI system lays a group out once a frame, after the frame's changes and before drawing, when a
// child was added, taken away, shown or hidden, the group's size or settings changed (MarkDirty), or
// it was just switched on; otherwise it costs one rect placement a frame. A change of a child's own
// size in a row or column is not seen on its own: MarkDirty after it.

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace platform::ui {

enum class LayoutKind { Row, Column, Grid };
enum class LayoutAlign { Start, Center, End };

struct LayoutPadding {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

class LayoutGroup : public Component {
 public:
  LayoutKind kind = LayoutKind::Column;
  LayoutPadding padding;
  glm::vec2 spacing{0.0f};
  LayoutAlign alignX = LayoutAlign::Start;
  LayoutAlign alignY = LayoutAlign::Start;
  glm::vec2 cellSize{100.0f};
  int columns = 0;
  bool stretchAcross = false;
  bool fitWidth = false;
  bool fitHeight = false;

  // Lay out again at the next layout step (after changing a setting or a child's size).
  void MarkDirty() { dirty_ = true; }
  // Whether the next layout step would lay it out.
  bool NeedsLayout() const;
  // Lays the children out now.
  void LayOut();

 protected:
  void OnEnable() override;

 private:
  glm::vec2 OwnSize() const;

  bool dirty_ = true;
  std::uint64_t seenChildren_ = 0;
  glm::vec2 seenSize_{-1.0f};
};

}  // namespace platform::ui
