#pragma once
// ui::Button: a pressable control. Each pointer that goes down on it is followed on its own:
// onPointerDown when it goes down, onDrag when it moves while held, onPointerUp when it is released
// (anywhere), each with that pointer's event; onClick when a pointer is released over the same button.
// A click carries no pointer because keys press buttons too (the city's shortcuts invoke onClick).

#include <algorithm>
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Button : public Selectable {
 public:
  Event<> onClick;
  Event<const PointerEvent&> onPointerDown;
  Event<const PointerEvent&> onDrag;
  Event<const PointerEvent&> onPointerUp;

  // The pointers whose press it took, in the order they went down, until each is released.
  const std::vector<int>& pointersDown() const { return pointersDown_; }

  void OnPointerDown(const PointerEvent& e) override {
    if (!IsInteractable()) return;
    pointersDown_.push_back(e.pointerId);
    onPointerDown.Invoke(e);
  }
  void OnDrag(const PointerEvent& e) override {
    if (IsInteractable() && Holds(e.pointerId)) onDrag.Invoke(e);
  }
  // Sent for every press it took, even when it stopped being interactable meanwhile.
  void OnPointerUp(const PointerEvent& e) override {
    const auto it = std::find(pointersDown_.begin(), pointersDown_.end(), e.pointerId);
    if (it == pointersDown_.end()) return;
    pointersDown_.erase(it);
    onPointerUp.Invoke(e);
  }
  void OnPointerClick(const PointerEvent&) override {
    if (IsInteractable()) onClick.Invoke();
  }
  // A button that follows drags (the steering wheel) keeps them; any other hands a moving press to a
  // scroll view around it.
  bool KeepsDrags() const override { return !onDrag.empty(); }

 private:
  bool Holds(int pointerId) const {
    return std::find(pointersDown_.begin(), pointersDown_.end(), pointerId) != pointersDown_.end();
  }

  std::vector<int> pointersDown_;
};

}  // namespace platform::ui
