// Slider value mapping, snapping and fill/handle placement.
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform::ui {

// Maps pointer positions and wheel notches to a value between two bounds, then places the fill and
// handle by anchors. Changes go through Clamp and UpdateVisuals, and SetValue notifies if the
// stored value changed. A press remembers its pointer and the value before it, so that a press
// handed to a control above can be undone. Once a drag has clearly moved along the slider, slid_
// keeps it here until the next press.
float Slider::Clamp(float v) const {
  // The bounds may be given in descending order, but std::clamp needs them ascending.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. Descending bounds work, as both differences change sign:
  // from 10 to 0, value 4 gives -6 / -10 = 0.6.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

float Slider::ValueAt(glm::vec2 p, const UiRect& rect) const {
  float t = 0.0f;
  switch (direction) {
    case SliderDirection::LeftToRight: t = (p.x - rect.min.x) / rect.size.x; break;
    case SliderDirection::RightToLeft: t = 1.0f - (p.x - rect.min.x) / rect.size.x; break;
    case SliderDirection::TopToBottom: t = (p.y - rect.min.y) / rect.size.y; break;
    case SliderDirection::BottomToTop: t = 1.0f - (p.y - rect.min.y) / rect.size.y; break;
  }
  // A rect of zero size divides by zero, and the result falls back to the minValue end. Otherwise,
  // for 0..10 on a rect 200 wide, a pointer 50 pixels in gives 2.5, or 7.5 right to left.
  if (!std::isfinite(t)) t = 0.0f;
  return Clamp(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& e) {
  if (dragPointer_ || !IsInteractable()) return;
  dragPointer_ = e.pointerId;
  // Must be saved before SetValue below, since the press itself moves the value.
  valueBeforePress_ = value_;
  slid_ = false;
  SetValue(ValueAt(e.position, RectTransform::ScreenRectOf(object())));
}

void Slider::OnDrag(const PointerEvent& e) {
  if (dragPointer_ != e.pointerId || !IsInteractable()) return;
  if (!slid_) {
    const glm::vec2 moved = AlongAndAcross(e);
    // The flag is not cleared during the press, so wandering across the slider later no longer
    // gives the drag away.
    slid_ = moved.x > slideThreshold && moved.x >= moved.y;
  }
  SetValue(ValueAt(e.position, RectTransform::ScreenRectOf(object())));
}

void Slider::OnPointerUp(const PointerEvent& e) {
  if (dragPointer_ != e.pointerId) return;
  // Released before the event, so a listener already finds the slider free for a new press.
  dragPointer_.reset();
  onPointerUp.Invoke(e);
}

// Distances from the press in layout units, x along the slider and y across it: on a vertical
// slider a move of (3, 20) returns (20, 3).
glm::vec2 Slider::AlongAndAcross(const PointerEvent& e) const {
  Engine& engine = object().engine();
  const UiLayout layout = RectTransform::Resolve(object(), glm::vec2(engine.screenSize()), engine.safeArea());
  const glm::vec2 moved = glm::abs(e.position - e.pressPosition) / glm::max(layout.scale, glm::vec2(1e-6f));
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  return horizontal ? moved : glm::vec2(moved.y, moved.x);
}

bool Slider::MayHandOverDrag(const PointerEvent& e) const {
  // A press it does not follow (it is not interactable, or another finger has it) is a bare panel's.
  if (dragPointer_ != e.pointerId) return true;
  if (slid_) return false;
  const glm::vec2 moved = AlongAndAcross(e);
  // A tie stays with the slider, matching the >= in OnDrag.
  return moved.y > moved.x;
}

void Slider::OnDragHandedOver(const PointerEvent& e) {
  if (dragPointer_ != e.pointerId) return;
  // Goes through SetValue so listeners that followed the press also hear of the return. It comes
  // before OnPointerUp, whose listeners then see the restored value.
  SetValue(valueBeforePress_);
  OnPointerUp(e);
}

bool Slider::OnScroll(glm::vec2 notches) {
  if (!IsInteractable()) return false;
  // Whole numbers need a full unit, as a tenth of a small range would round back to the same
  // value.
  const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  SetValue(value_ + notches.y * step);
  return true;
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
  const int axis = horizontal ? 0 : 1;
  // Along the axis in y-down layout: the position of the value is t from the start end.
  const float at = reversed ? 1.0f - t : t;
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin[axis] = reversed ? at : 0.0f;
    fill->anchorMax[axis] = reversed ? 1.0f : at;
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin[axis] = at;
    handle->anchorMax[axis] = at;
  }
}

}  // namespace platform::ui
