#include "content/cars/ParkingKit.h"

#include <array>
#include <cassert>

#include "content/cars/CarModels.h"
#include "content/cars/CarSpecs.h"
#include "parking/CrashManager.h"
#include "parking/RayScript.h"
#include "platform/core/SceneObject.h"

namespace content::cars {

void ParkingKit(platform::SceneObject& root, const CarSpec& spec) {
  std::array<platform::SceneObject*, kWheelCount> markers{};
  for (int i = 0; i < kWheelCount; ++i) {
    markers[static_cast<std::size_t>(i)] = root.FindChild(kWheelMarkerNames[i]);
    assert(markers[static_cast<std::size_t>(i)] != nullptr && "every car model carries its four wheel markers");
  }
  auto& detector = markers[0]->AddComponent<parking::RayScript>();
  detector.rayDistance = spec.wheelRadius + 0.8f;
  detector.frontRightObj = *markers[1];
  detector.rearLeftObj = *markers[2];
  detector.rearRightObj = *markers[3];
  detector.player = root;
  root.AddComponent<parking::CrashManager>();
}

}  // namespace content::cars
