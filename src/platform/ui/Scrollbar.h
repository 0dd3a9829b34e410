#pragma once
// ui::Scrollbar: a value 0..1 set by dragging a handle whose length is `size` (0..1) of the bar.
// With numberOfSteps >= 2 the value snaps to k / (numberOfSteps - 1). Grabbing the handle keeps the
// grab offset; pressing the track jumps the handle's centre to the pointer. The pointer that presses
// it drags it until released; other pointers pressing meanwhile do nothing.

#include <optional>

#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable {
 public:
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  int numberOfSteps = 0;  // 0 or 1: continuous
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  float value() const { return value_; }
  float size() const { return size_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetSize(float s);

  // The value that puts the handle's centre (minus `grabOffset` along the bar) at `screenPoint`.
  float ValueAt(glm::vec2 screenPoint, const UiRect& rect, float grabOffset = 0.0f) const;
  float Snap(float v) const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  bool OnScroll(glm::vec2 notches) override;
  bool KeepsDrags() const override { return true; }

 protected:
  void Awake() override { UpdateVisuals(); }

 private:
  void UpdateVisuals();
  float value_ = 0.0f;
  float size_ = 0.2f;
  float grabOffset_ = 0.0f;
  std::optional<int> dragPointer_;
};

}  // namespace platform::ui
