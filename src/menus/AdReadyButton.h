#pragma once
// AdReadyButton: keeps a rewarded-video button greyed (not pressable) while the advertisement
// service has no video of its placement ready, and lets it be pressed once one is.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace menus {

class AdReadyButton : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Button> button;  // the own object's when not set
  std::string placement = "rewardedVideo";

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace menus
