#pragma once
// ui::ToggleGroup: makes its toggles exclusive (radio buttons). Toggles join by setting their group.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // Turns every other member off (with their onValueChanged).
  void NotifyOn(Toggle& on);
  void Join(Toggle& toggle);
  // The member that is on, or null.
  Toggle* ActiveToggle() const;

 private:
  // Component refs: Toggle includes this header, so Toggle is incomplete here.
  std::vector<Ref<Component>> members_;
};

}  // namespace platform::ui
