#pragma once
// CarImplementer: a display that survives scene loads and shows exactly one of eight cars, the one
// the garage's data holder names (1..8); any other index leaves the cars as authored.

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class CarImplementer : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> dodgeChallenger;
  platform::Ref<platform::SceneObject> vwPassat;
  platform::Ref<platform::SceneObject> audiRS6;
  platform::Ref<platform::SceneObject> mercedescClassKombi;
  platform::Ref<platform::SceneObject> audiQ7;
  platform::Ref<platform::SceneObject> mercedesGClass;
  platform::Ref<platform::SceneObject> audiRS7;
  platform::Ref<platform::SceneObject> vwTouareg;
  platform::Ref<platform::SceneObject> handler;

  // The car shown for index 1..8, in that order.
  static const std::array<platform::Ref<platform::SceneObject> CarImplementer::*, 8> kCars;

  // Destroys the data holder.
  void handlerDestroyOnLoad();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace parking
