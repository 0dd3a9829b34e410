#pragma once
// ControlShortcuts: keys and pad buttons for the on-screen buttons. The handbrake action presses the
// handbrake button, Reset the reset button, Pause the pause button (or the pause panel's continue
// while paused), Headlights the headlight button, BlinkLeft and BlinkRight the blinker buttons, and Enter the main
// button of the panel on show (continue, play again, OK). A key "presses" by invoking the button's click, so each
// button's wiring lives in one place, and only where a finger could press it too: the button is shown, interactable and
// not covered by a panel. GearUp and GearDown move the gear lever one step towards Drive or Reverse under the same
// rule, by setting the lever's value, so the lever runs what a drag would.
// Depends on core, input (actions, keys) and ui (Button, Scrollbar, UiSystem ray casts).

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"

namespace driving {

class ControlShortcuts : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Button> handbrakeButton;
  platform::Ref<platform::ui::Button> resetButton;
  platform::Ref<platform::ui::Button> cameraButton;  // the next view
  platform::Ref<platform::ui::Button> headlightsButton;
  platform::Ref<platform::ui::Button> leftBlinkerButton;
  platform::Ref<platform::ui::Button> rightBlinkerButton;
  platform::Ref<platform::ui::Button> pauseButton;
  platform::Ref<platform::ui::Button> pauseContinueButton;
  // Enter presses the first of these that can be pressed, so list the top-most panel's first.
  std::vector<platform::Ref<platform::ui::Button>> enterButtons;
  // The gear lever: value 0 Reverse .. 1 Drive.
  platform::Ref<platform::ui::Scrollbar> gearLever;

  // Shown, interactable, and the top-most control at its centre (when a UI system is installed).
  bool CanPress(const platform::ui::Selectable& control) const;
  // Clicks the button when it can be pressed; says whether it did.
  bool Press(const platform::Ref<platform::ui::Button>& button) const;
  // Moves the lever `steps` steps (positive towards Drive) when it can be pressed; says whether it did.
  bool MoveLever(int steps) const;

 protected:
  void Update() override;
};

}  // namespace driving
