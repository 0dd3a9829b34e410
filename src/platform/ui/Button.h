#pragma once
// ui::Button: a pressable control. onPointerDown when a pointer goes down on it, onPointerUp when
// that pointer is released (anywhere), onClick when it is released over the same button.

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Button : public Selectable {
 public:
  Event<> onClick;
  Event<> onPointerDown;
  Event<> onPointerUp;

  void OnPointerDown(const PointerEvent&) override {
    downSent_ = IsInteractable();
    if (downSent_) onPointerDown.Invoke();
  }
  void OnPointerUp(const PointerEvent&) override {
    if (!downSent_) return;
    downSent_ = false;
    onPointerUp.Invoke();
  }
  void OnPointerClick(const PointerEvent&) override {
    if (IsInteractable()) onClick.Invoke();
  }

 private:
  bool downSent_ = false;
};

}  // namespace platform::ui
