#pragma once
// FirstStartSetup: on the very first start of the game (a store that has never had a car chosen) it
// writes the first-start defaults — the licence plate, car 1 as the chosen car, graphics, pedals and
// every car's colour — so the first drive has a car. It stands in the main menu until the tutorial
// question, which writes the same defaults, takes its place. Depends on core and state.

#include "platform/core/Behaviour.h"

namespace menus {

class FirstStartSetup : public platform::Behaviour {
 protected:
  void Start() override;
};

}  // namespace menus
