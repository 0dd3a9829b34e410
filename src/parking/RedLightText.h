#pragma once
// RedLightText: on the red-light message of the HUD. Its clip's end event hides the message.
// Depends on core.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class RedLightText : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> redLightText;

  void OnDisableRedLightAnim();
};

}  // namespace parking
