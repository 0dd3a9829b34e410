#pragma once
// CarDontDestroy: a car holder that survives scene loads; while dontDestroyInt is 7 it also keeps its
// car alive across loads.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class CarDontDestroy : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> handler;
  platform::Ref<platform::SceneObject> audiRS7;
  platform::Ref<platform::SceneObject> audiRS7STUFF;
  std::int32_t dontDestroyInt = 0;

  // Shows the extra parts.
  void AudiRS7STUFF();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace parking
