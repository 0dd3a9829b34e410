#pragma once
// ui::Slider: a value between minValue and maxValue set by pressing or dragging along the slider's
// rect (the handle's centre follows the pointer). The fill and handle rects, when set, are kept at
// the value by moving their anchors. onValueChanged fires only when the value really changes. The
// pointer that presses it drags it until released; other pointers pressing meanwhile do nothing.
// Inside a scroll view, a press that moves mostly across the slider before it has moved
// slideThreshold along it is a scroll, as on a phone: the view takes it over, and the slider goes
// back to the value it had before the press (onValueChanged says so) and ends its drag. A press it
// does not follow (not interactable, or another finger has it) scrolls as on a bare panel.

#include <optional>

#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  // Layout units a drag goes along the slider before it is the slider's for good.
  float slideThreshold = 16.0f;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;
  // When the pointer dragging it is released.
  Event<const PointerEvent&> onPointerUp;

  float value() const { return value_; }
  void SetValue(float v);
  // Sets the value without onValueChanged (restoring saved settings).
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  // The value a pointer at `screenPoint` selects on a slider occupying `rect`.
  float ValueAt(glm::vec2 screenPoint, const UiRect& rect) const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  bool OnScroll(glm::vec2 notches) override;
  bool KeepsDrags() const override { return true; }
  bool MayHandOverDrag(const PointerEvent& e) const override;
  void OnDragHandedOver(const PointerEvent& e) override;

 protected:
  void Awake() override { UpdateVisuals(); }

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  // How far a drag went along the slider and across it since its press, in layout units.
  glm::vec2 AlongAndAcross(const PointerEvent& e) const;
  float value_ = 0.0f;
  std::optional<int> dragPointer_;
  float valueBeforePress_ = 0.0f;
  bool slid_ = false;  // the drag went along the slider first
};

}  // namespace platform::ui
