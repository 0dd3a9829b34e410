#pragma once
// InstantiatePref: spawns the player's car in a driving scene — one copy of the car template named
// by the saved car index "carSel", standing where the template was authored in this scene. Any
// other index (0: nothing chosen yet) spawns nothing.

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class InstantiatePref : public platform::Behaviour {
 public:
  std::int32_t carSel = 0;
  platform::Ref<platform::SceneObject> dataHandler;
  platform::PrefabRef Abarth500;
  platform::PrefabRef audiRS62019;
  platform::PrefabRef dodgeChallenger;
  platform::PrefabRef bmwX6M;
  platform::PrefabRef audiQ7;
  platform::PrefabRef ferrari458Speciale;
  platform::PrefabRef fordMustangGT;
  platform::PrefabRef audiQ8;
  platform::PrefabRef mercedesEclassAMgSEDAN;
  platform::PrefabRef audiS32016;
  platform::PrefabRef mercgleAMG;
  platform::PrefabRef bmwI8;
  platform::PrefabRef teslaModelX;
  platform::PrefabRef VwGolfGTI;
  platform::PrefabRef MercVClass;
  platform::PrefabRef Mercedes63GTAmg;
  platform::PrefabRef MercedesAClass;
  platform::PrefabRef AudiRS5;
  platform::PrefabRef LamborghiniHuracan;
  platform::PrefabRef AudiR8;
  platform::PrefabRef MercedesAMGGTR;
  platform::PrefabRef LamborghiniUrus;
  platform::PrefabRef PorscheMacan;
  platform::PrefabRef TeslaModelS;
  platform::PrefabRef BmwM8;
  platform::PrefabRef BmwX4;

  // The car field of each car index (entry 0 is index 1).
  static const std::array<platform::PrefabRef InstantiatePref::*, 26> kCarFields;
  platform::PrefabRef& CarField(int carIndex) { return this->*kCarFields[static_cast<std::size_t>(carIndex - 1)]; }

  // The car this behaviour spawned, if any.
  platform::Ref<platform::SceneObject> spawnedCar;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace parking
