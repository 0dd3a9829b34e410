#pragma once
// AudioPlayerScript: on the menu music object (tagged "music"). The music started in the first menu
// plays on through every later menu: the object survives scene loads, and a menu scene entered again
// removes its own copy when one already plays. In the driving scenes where the music would cover the
// car (the parking city, build index 6, and the tutorial, 8) the object removes itself; the next
// menu brings a fresh one. Depends on core and state (scene indices, tags).

#include "platform/core/Behaviour.h"

namespace menus {

class AudioPlayerScript : public platform::Behaviour {
 public:
  // Whether the music stops in the scene of this build index.
  static bool StopsIn(int buildIndex);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace menus
