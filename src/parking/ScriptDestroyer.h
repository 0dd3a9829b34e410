#pragma once
// ScriptDestroyer: removes the garage's objects that survive scene loads when a driving scene starts.
// Each of them that exists and is shown is destroyed, with one log line; hidden or missing ones are
// left alone.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class ScriptDestroyer : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> handler;
  platform::Ref<platform::SceneObject> carSelector;
  platform::Ref<platform::SceneObject> carImplementer;
  platform::Ref<platform::SceneObject> dataImplementer;

 protected:
  void Start() override;
};

}  // namespace parking
