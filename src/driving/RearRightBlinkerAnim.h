#pragma once
// RearRightBlinkerAnim: one press, one flash sequence of the rear right blinker (clip
// "RightRearBlinker" on `rearRightBlinker`). Depends on core and anim.

#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace driving {

class RearRightBlinkerAnim : public platform::Behaviour {
 public:
  platform::Ref<platform::anim::Animation> rearRightBlinker;

  void RearRightBlinkerStart();
};

}  // namespace driving
