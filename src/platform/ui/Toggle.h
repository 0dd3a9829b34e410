#pragma once
// ui::Toggle: an on/off control. A click flips it; in a ToggleGroup turning one on turns the others
// off, and (unless the group allows it) the one that is on cannot be switched off by a click. The
// check graphic is shown while on.

#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

class Toggle : public Selectable {
 public:
  Ref<Graphic> checkGraphic;
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEvent& e) override;

 protected:
  void Awake() override { UpdateVisuals(); }

 private:
  void UpdateVisuals();
  bool isOn_ = false;
};

}  // namespace platform::ui
