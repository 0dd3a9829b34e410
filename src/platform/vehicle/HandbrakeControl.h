#pragma once
// HandbrakeControl: the pressed state of the on-screen handbrake toggle. The driving-controls canvas
// carries one; the game's handbrake button sets `pressed`, and the CarController it is plugged into
// holds the handbrake fully on while it is set. Depends on the core Component only.

#include "platform/core/Component.h"

namespace platform::vehicle {

class HandbrakeControl : public Component {
 public:
  bool pressed = false;
};

}  // namespace platform::vehicle
