// LayoutGroup: rows, columns and grids of a group's active children.
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {

// Places a group's active children as a row, a column or a grid by rewriting their RectTransforms.
// NeedsLayout compares the group's size and children revision with the ones remembered from the
// last pass; LayOut measures the block of children, fits the group to it if asked, places each
// child and then records what it saw. Sizes are in the group's own units, pixels divided by scale.
// A fitting group that changed size marks a group directly above it dirty, so the outer one lays
// out again.
float Aligned(LayoutAlign align, float free) {
  switch (align) {
    case LayoutAlign::Start: return 0.0f;
    case LayoutAlign::Center: return free * 0.5f;
    case LayoutAlign::End: return free;
  }
  return 0.0f;
}

// The placement of the object's parent (the bare screen for a root).
UiLayout ParentLayout(const SceneObject& object) {
  Engine& engine = object.engine();
  const glm::vec2 screen(engine.screenSize());
  if (const Transform* parent = object.transform().parent())
    return RectTransform::Resolve(parent->object(), screen, engine.safeArea());
  return {{{0, 0}, screen}, glm::vec2(1.0f)};
}

// The floor on the scale avoids dividing by zero.
glm::vec2 SizeIn(const UiLayout& layout) { return layout.rect.size / glm::max(layout.scale, glm::vec2(1e-6f)); }

// A child's size in the group's units, whatever its anchors.
glm::vec2 ChildSize(const RectTransform& rt, glm::vec2 groupSize) {
  // Anchors set apart take a share of the group: 0 to 1 in a group 400 wide with a sizeDelta of
  // -20 gives 380.
  return glm::max((rt.anchorMax - rt.anchorMin) * groupSize + rt.sizeDelta, glm::vec2(0.0f));
}

// Puts the child's unscaled rect at `min` (group units from the group's top-left) with `size`.
void Put(RectTransform& rt, glm::vec2 min, glm::vec2 size) {
  rt.anchorMin = rt.anchorMax = glm::vec2(0.0f);
  rt.sizeDelta = size;
  // The position is that of the pivot, so it is moved in from the corner: min 10, size 100 and
  // pivot 0.5 give 60.
  rt.anchoredPosition = min + size * rt.pivot;
}

}  // namespace

void LayoutGroup::OnEnable() {
  // Children may have changed while the group was disabled, so the first pass after enabling
  // always runs.
  dirty_ = true;
  if (UiSystem* ui = UiSystem::Of(engine())) ui->Register(*this);
}

glm::vec2 LayoutGroup::OwnSize() const {
  const auto* rt = object().GetComponent<RectTransform>();
  const UiLayout parent = ParentLayout(object());
  return rt != nullptr ? SizeIn(rt->Place(parent)) : SizeIn(parent);
}

bool LayoutGroup::NeedsLayout() const {
  return dirty_ || transform().childrenRevision() != seenChildren_ || OwnSize() != seenSize_;
}

void LayoutGroup::LayOut() {
  std::vector<RectTransform*> children;
  for (Transform* child : transform().children()) {
    SceneObject& c = child->object();
    // Inactive children and those about to be destroyed take no room and leave no gap.
    if (!c.activeSelf() || c.isDestroyPending()) continue;
    if (auto* rt = c.GetComponent<RectTransform>()) children.push_back(rt);
  }
  const int n = static_cast<int>(children.size());
  const auto* own = object().GetComponent<RectTransform>();
  const UiLayout parentLayout = ParentLayout(object());
  const glm::vec2 parentSize = SizeIn(parentLayout);
  glm::vec2 size = own != nullptr ? SizeIn(own->Place(parentLayout)) : parentSize;
  const glm::vec2 lead{padding.left, padding.top};
  const glm::vec2 pad{padding.left + padding.right, padding.top + padding.bottom};

  // The block of children: its size first (for fitting and alignment), then each child's place.
  glm::vec2 block{0.0f};
  int cols = 1;
  std::vector<glm::vec2> sizes(static_cast<std::size_t>(n));
  if (kind == LayoutKind::Grid) {
    // A fixed count wins. A group that fits its width has no width to wrap at, so it puts all
    // cells in one row. Otherwise the extra spacing makes up for the last column having none after
    // it: width 320, cells 100 and spacing 10 give floor(330 / 110) = 3.
    if (columns > 0)
      cols = columns;
    else if (fitWidth)
      cols = std::max(n, 1);
    else
      cols = std::max(
          1, static_cast<int>(std::floor((size.x - pad.x + spacing.x) / std::max(cellSize.x + spacing.x, 1e-3f))));
    const int usedCols = std::clamp(n, 0, cols);
    // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    const int rows = (n + cols - 1) / cols;
    block = {usedCols * cellSize.x + std::max(usedCols - 1, 0) * spacing.x,
             rows * cellSize.y + std::max(rows - 1, 0) * spacing.y};
  } else {
    const int along = kind == LayoutKind::Row ? 0 : 1;
    const int across = 1 - along;
    for (int i = 0; i < n; ++i) {
      glm::vec2 s = ChildSize(*children[static_cast<std::size_t>(i)], size);
      // Must come before the block is measured, so that fitting across sees the stretched size.
      if (stretchAcross) s[across] = std::max(size[across] - pad[across], 0.0f);
      sizes[static_cast<std::size_t>(i)] = s;
      // Spacing goes between children only: sizes 50 and 30 with spacing 10 make 90.
      block[along] += s[along] + (i > 0 ? spacing[along] : 0.0f);
      block[across] = std::max(block[across], s[across]);
    }
  }

  // Fitting: the group's own size along an axis is the block's plus the padding.
  if (own != nullptr && (fitWidth || fitHeight)) {
    auto* rt = object().GetComponent<RectTransform>();
    for (int axis = 0; axis < 2; ++axis) {
      if (!(axis == 0 ? fitWidth : fitHeight)) continue;
      size[axis] = block[axis] + pad[axis];
      // Takes off what the anchors already give: a wanted 300 with anchors 0 to 1 in a parent of
      // 500 stores -200.
      rt->sizeDelta[axis] = size[axis] - (rt->anchorMax[axis] - rt->anchorMin[axis]) * parentSize[axis];
    }
  }

  const glm::vec2 inner = glm::max(size - pad, glm::vec2(0.0f));
  // A block larger than the room leaves negative free space, so centred children spill over both
  // sides and end-aligned ones over the start. Rows and columns use only the component along their
  // run.
  const glm::vec2 start = lead + glm::vec2(Aligned(alignX, inner.x - block.x), Aligned(alignY, inner.y - block.y));
  if (kind == LayoutKind::Grid) {
    for (int i = 0; i < n; ++i) {
      // Fills row by row: child 4 of 3 columns goes to column 1, row 1, counting from 0.
      const glm::vec2 cell{static_cast<float>(i % cols), static_cast<float>(i / cols)};
      Put(*children[static_cast<std::size_t>(i)], start + cell * (cellSize + spacing), cellSize);
    }
  } else {
    const int along = kind == LayoutKind::Row ? 0 : 1;
    const int across = 1 - along;
    const LayoutAlign acrossAlign = across == 0 ? alignX : alignY;
    float at = start[along];
    for (int i = 0; i < n; ++i) {
      const glm::vec2 s = sizes[static_cast<std::size_t>(i)];
      glm::vec2 min;
      min[along] = at;
      // Each child is aligned across by its own size, not by the block's.
      min[across] = lead[across] + Aligned(acrossAlign, inner[across] - s[across]);
      Put(*children[static_cast<std::size_t>(i)], min, s);
      at += s[along] + spacing[along];
    }
  }

  dirty_ = false;
  seenChildren_ = transform().childrenRevision();
  const glm::vec2 before = seenSize_;
  // Read after fitting, since the old size would make NeedsLayout report the group's own resize as
  // a change.
  seenSize_ = OwnSize();
  // A group that fits its children changed the room it takes in a group around it.
  if ((fitWidth || fitHeight) && seenSize_ != before)
    if (const Transform* parent = transform().parent())
      if (auto* outer = parent->object().GetComponent<LayoutGroup>()) outer->MarkDirty();
}

}  // namespace platform::ui
