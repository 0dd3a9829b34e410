#pragma once
// ResetCarManager: puts a stuck car back on the road — at the nearest of the scene's safe points,
// with that point's position and rotation. The car keeps its speed. Depends on core (Transform).

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class ResetCarManager : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> player;                   // the car, found by its tag
  std::vector<platform::Ref<platform::SceneObject>> safePoints;  // authored with the scene
  platform::Ref<platform::SceneObject> closestTransform;         // the point the last reset chose

  // Moves the car to the nearest safe point; equal distances go to the earlier point.
  void ResetCar();

 protected:
  void Start() override;
};

}  // namespace parking
