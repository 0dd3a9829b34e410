#pragma once
// HandbrakeHold: how a press works the handbrake, on the on-screen handbrake button. Toggled (the
// game's way): one press switches it on, the next off — a tap on the button, the handbrake key or the
// pad's button. Held: it is on while pressed and goes off when let go — the finger on the button, or
// the key or pad button held down. Either way the button's own toggle (`toggle`, reading `isOn`) is
// what changes, so a park completes on the pull as it always does.
// Depends on core and input (the handbrake action).

#include <functional>

#include "platform/core/Behaviour.h"

namespace driving {

class HandbrakeHold : public platform::Behaviour {
 public:
  bool hold = false;
  std::function<void()> toggle;    // flips the handbrake button
  std::function<bool()> isOn;      // whether it is on now
  std::function<bool()> canPress;  // whether a key may press it now (shown, nothing over it); empty: yes

  // Bound to the button: its click, and the finger going down and up on it.
  void Clicked();
  void PressStarted();
  void PressEnded();

 protected:
  // Held, the handbrake action's key or pad button works the button as a finger would.
  void Update() override;

 private:
  bool keyHolding_ = false;
};

}  // namespace driving
