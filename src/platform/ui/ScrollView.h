#pragma once
// ui::ScrollView: a content rect moved inside a viewport (give the viewport an Image with
// clipChildren, so what lies past its edges is neither drawn nor pressed). The player drags the
// content with the mouse or a finger — only the pointer whose press started the drag moves it, until
// it is released — or turns the wheel over it, vertically and/or horizontally, and it stays inside
// the content's extent (no overscroll). A press that starts on a control inside the content that
// does not follow drags itself (a button, a toggle) becomes a scroll once it moves more than
// dragThreshold along an axis with something to scroll: the control gets its pointer-up then and no
// click. So does a press on a slider inside that moves mostly across the slider before it has slid
// (a finger on a slider in a list, moving along the list, scrolls it). The wheel over the view, or
// over a control inside that has no use for it, scrolls it.
//
// The scroll position is in layout units from the start (the top, the left); the content's rect
// starts at the viewport's start at 0, so the content needs anchors and pivot 0 along each scrolled
// axis (the screen kit's builder sets them), and the view moves it by its anchoredPosition. Scroll
// bars given with SetVerticalScrollbar / SetHorizontalScrollbar follow the content (the handle's
// length is the share in view) and move it when dragged. The UI system keeps the position inside
// the extent and the bars in step when the content or the viewport changes size (Refresh, once a
// frame before drawing).

#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class ScrollView : public Selectable {
 public:
  Ref<RectTransform> viewport;  // null: the scroll view's own rect
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  float dragThreshold = 16.0f;  // layout units
  float wheelStep = 90.0f;      // layout units a notch
  Event<glm::vec2> onValueChanged;

  glm::vec2 scrollPosition() const;
  // How far the content reaches past the viewport along each scrolled axis (0 where it fits).
  glm::vec2 maxScroll() const;
  // Clamped to 0..maxScroll along the scrolled axes.
  void SetScrollPosition(glm::vec2 position);
  // 0 at the start, 1 at the end of each axis (0 where there is nothing to scroll).
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 t);

  void SetVerticalScrollbar(Scrollbar* bar) { SetScrollbar(1, bar); }
  void SetHorizontalScrollbar(Scrollbar* bar) { SetScrollbar(0, bar); }
  Scrollbar* verticalScrollbar() const { return bars_[1].get(); }
  Scrollbar* horizontalScrollbar() const { return bars_[0].get(); }

  // The pointer dragging the content, if any.
  std::optional<int> dragPointer() const { return dragPointer_; }
  // Back inside the content's extent and the bars in step; nothing to do when neither the extent, the
  // viewport nor the position changed since the view last moved.
  void Refresh();

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  bool OnScroll(glm::vec2 notches) override;
  bool KeepsDrags() const override { return true; }
  bool ClaimsDrag(const PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Extent {
    UiLayout viewport;
    glm::vec2 max{0.0f};
  };
  Extent Measure() const;
  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
  void Move(glm::vec2 position, const Extent& extent);
  void SyncBars(const Extent& extent);
  void SetScrollbar(int axis, Scrollbar* bar);
  void FromBar(int axis, const Scrollbar& bar);

  Ref<Scrollbar> bars_[2];
  std::optional<int> dragPointer_;
  // What the bars were last put in step with.
  glm::vec2 seenMax_{-1.0f};
  glm::vec2 seenWindow_{-1.0f};
  glm::vec2 seenPosition_{-1.0f};
  glm::vec2 dragStart_{0.0f};
  glm::vec2 dragFrom_{0.0f};
};

}  // namespace platform::ui
