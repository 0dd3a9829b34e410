#pragma once
// A car template as a scene spawns it: the bare model of one car (CarModel) with the kits the scene
// picks put on it, standing at the scene's start. A driving level picks the drive kit and the
// parking kit; a test drive only the drive kit; a showroom takes the bare model. Depends on core
// Prefab, CarModels and CarSpecs.

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Prefab.h"

namespace platform {
class SceneObject;
}

namespace content::cars {

struct CarSpec;

// Components a scene adds on a built car model's root (DriveKit, ParkingKit, or one of the scene's
// own). Kits add components, and the drive kit its headlight beams; every other object and name is
// the model's.
using CarKit = std::function<void(platform::SceneObject& root, const CarSpec& spec)>;

struct CarTemplateDef {
  // Put on in this order, which is also the order their behaviours update in each frame.
  std::vector<CarKit> kits;
  glm::vec3 positionWS{0.0f};
  float headingDegrees = 0.0f;  // yaw
};

// The template of car `carIndex` built from `def`; null outside 1..26.
platform::PrefabRef CarTemplate(int carIndex, CarTemplateDef def);

}  // namespace content::cars
