#pragma once
// ParkingManagerTutorial: the tutorial's one parking bay. When it starts it puts the bay and the
// route target once at the tutorial's place (the city's place 77); they never move afterwards. Also
// forwards the game-over panel's play-again button to the car's CrashManager. Depends on core and
// the parking behaviours (CrashManager).

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tutorial {

class ParkingManagerTutorial : public platform::Behaviour {
 public:
  static constexpr glm::vec3 kBayWS{831.76f, -3.62f, 255.8f};
  static constexpr glm::vec3 kBayEulerDegrees{-90.0f, 0.0f, 2108.0f};
  static constexpr glm::vec3 kTargetWS{767.9f, -4.0f, 290.3f};

  platform::Ref<platform::SceneObject> parkingSpot;  // the bay
  platform::Ref<platform::SceneObject> target;       // the route target
  platform::Ref<platform::SceneObject> player;       // the car, found by its tag
  std::int32_t a = 0;                                // not used: the bay has one place

  // Play again after a game over: CrashManager::PlayAgainGameOver on the car.
  void CrashForPrefab();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace tutorial
