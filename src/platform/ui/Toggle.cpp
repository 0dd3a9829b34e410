// Toggle switching and its group.
#include "platform/ui/Toggle.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

// Every change of state ends in this silent setter, which keeps the check graphic in step; SetIsOn
// wraps it with the group's rules and the event.
void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateVisuals();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  ToggleGroup* g = group.get();
  if (g != nullptr) g->Join(*this);
  if (!on && g != nullptr && !g->allowSwitchOff && g->ActiveToggle() == this) return;
  SetIsOnWithoutNotify(on);
  // The other members go off, and report it, before this toggle reports its own change.
  if (on && g != nullptr) g->NotifyOn(*this);
  onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::UpdateVisuals() {
  if (Graphic* check = checkGraphic.get()) check->object().SetActive(isOn_);
}

}  // namespace platform::ui
