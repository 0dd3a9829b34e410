#pragma once
// ObjectHolderScript: on the scene object "ObjectHolder", the authored references that behaviours on
// the spawned car (which arrives after the scene was authored) take from the scene.

#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class ObjectHolderScript : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> drivingControlsCanvas;
  platform::Ref<platform::SceneObject> levelCompleteUI;
  platform::Ref<platform::SceneObject> gaugesUI;
  platform::Ref<platform::SceneObject> gameOverUI;
  platform::Ref<platform::SceneObject> parkingManager;
  platform::Ref<platform::SceneObject> newHandbrakeButton;
  platform::Ref<platform::SceneObject> fingerPointingIcon;
  platform::Ref<platform::anim::Animation> crashTextAnimObj;
};

}  // namespace parking
