// Scrollbar dragging, step snapping and handle placement.
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
// Maps between a pointer position, a value in 0..1 and the handle's anchors along one axis. Every
// value change passes through Snap and then UpdateVisuals, and SetValue adds a notification when
// the snapped result differs. A press records its pointer and grab offset, which later drags use
// until that pointer is released.
bool Horizontal(ScrollbarDirection d) {
  return d == ScrollbarDirection::LeftToRight || d == ScrollbarDirection::RightToLeft;
}
bool Reversed(ScrollbarDirection d) {
  return d == ScrollbarDirection::RightToLeft || d == ScrollbarDirection::BottomToTop;
}
}  // namespace

// With 5 steps there are 4 intervals, so 0.6 becomes round(2.4) / 4 = 0.5. Non-finite input
// becomes 0 before the clamp.
float Scrollbar::Snap(float v) const {
  if (!std::isfinite(v)) v = 0.0f;
  v = std::clamp(v, 0.0f, 1.0f);
  if (numberOfSteps >= 2) {
    const float steps = static_cast<float>(numberOfSteps - 1);
    v = std::round(v * steps) / steps;
  }
  return v;
}

void Scrollbar::SetValueWithoutNotify(float v) {
  value_ = Snap(v);
  UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after snapping, so a drag within one step stays silent.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
  size_ = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
  UpdateVisuals();
}

float Scrollbar::ValueAt(glm::vec2 p, const UiRect& rect, float grabOffset) const {
  const int axis = Horizontal(direction) ? 0 : 1;
  const float length = rect.size[axis];
  const float handle = length * size_;
  // The centre can travel only the bar's length less the handle. On a 200 pixel bar with size
  // 0.25, the handle is 50 and travel 150, so a pointer 100 pixels in gives (100 - 25) / 150 =
  // 0.5.
  const float travel = length - handle;
  // A handle filling the bar has nowhere to go, and the division needs a positive travel, so the
  // value stays.
  if (travel <= 0.0f) return value_;
  float t = (p[axis] - grabOffset - rect.min[axis] - handle * 0.5f) / travel;
  if (Reversed(direction)) t = 1.0f - t;
  return Snap(t);
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
  if (dragPointer_ || !IsInteractable()) return;
  dragPointer_ = e.pointerId;
  const UiRect rect = RectTransform::ScreenRectOf(object());
  // Clears the offset of an earlier grab, so dragging on after a track press keeps the handle
  // centred on the pointer.
  grabOffset_ = 0.0f;
  if (RectTransform* handle = handleRect.get()) {
    const UiRect h = handle->ScreenRect();
    const int axis = Horizontal(direction) ? 0 : 1;
    if (h.Contains(e.position)) {
      grabOffset_ = e.position[axis] - h.center()[axis];
      return;  // grabbing the handle does not move it
    }
  }
  SetValue(ValueAt(e.position, rect));
}

void Scrollbar::OnDrag(const PointerEvent& e) {
  if (dragPointer_ == e.pointerId && IsInteractable())
    SetValue(ValueAt(e.position, RectTransform::ScreenRectOf(object()), grabOffset_));
}

void Scrollbar::OnPointerUp(const PointerEvent& e) {
  if (dragPointer_ == e.pointerId) dragPointer_.reset();
}

bool Scrollbar::OnScroll(glm::vec2 notches) {
  if (!IsInteractable()) return false;
  // One notch is one snap interval; a much smaller step would be rounded back to the old value.
  const float step = numberOfSteps >= 2 ? 1.0f / static_cast<float>(numberOfSteps - 1) : 0.1f;
  // Wheel away from the user scrolls toward the start of a vertical list.
  SetValue(value_ + (Horizontal(direction) ? notches.y : -notches.y) * step);
  return true;
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (handle == nullptr) return;
  const int axis = Horizontal(direction) ? 0 : 1;
  // The free part, 1 - size, is split by the value: value 0.25 with size 0.2 spans 0.2 to 0.4, or
  // 0.6 to 0.8 when reversed. Anchors across the bar are left alone.
  float start = value_ * (1.0f - size_);
  if (Reversed(direction)) start = 1.0f - size_ - start;
  handle->anchorMin[axis] = start;
  handle->anchorMax[axis] = start + size_;
}

}  // namespace platform::ui
