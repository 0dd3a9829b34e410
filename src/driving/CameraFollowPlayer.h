#pragma once
// CameraFollowPlayer: every frame puts the minimap camera above the marker that moves with the
// player's car, at the minimap's height. Depends on core and MinimapArea.

#include "driving/MinimapArea.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace driving {

class CameraFollowPlayer : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> miniMapCamera;
  platform::Ref<platform::SceneObject> cubeForOrientation;  // moves with the player's car
  MinimapArea area;                                         // only its height is used here

 protected:
  void Update() override;
};

}  // namespace driving
