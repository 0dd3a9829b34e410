#pragma once
// The parking kit: the game behaviours a car needs in a parking level. The parking detector
// (RayScript) goes on the front-left wheel marker "RayFL", casting from the four markers, the
// crash counter (CrashManager) and the parking sensors (ParkingSensors, sized from the car's figures,
// beeping through a source of their own, "SensorBeeper") on the root. A scene with a detector of its
// own puts it on with ParkingDetector and the rest with CrashAndSensors. Depends on core SceneObject,
// CarSpecs, CarModels (the marker names), the parking behaviours and ParkingSensors.

#include <array>

#include "content/cars/CarSpecs.h"
#include "platform/core/SceneObject.h"

namespace content::cars {

// The car's four wheel markers, front left first; every car model carries them.
std::array<platform::SceneObject*, 4> WheelMarkers(platform::SceneObject& root);

// A detector of RayScript's fields on "RayFL", casting from the four markers over `spec`'s wheels.
template <class Detector>
Detector& ParkingDetector(platform::SceneObject& root, const CarSpec& spec) {
  const std::array<platform::SceneObject*, 4> markers = WheelMarkers(root);
  auto& detector = markers[0]->AddComponent<Detector>();
  detector.rayDistance = spec.wheelRadius + 0.8f;
  detector.frontRightObj = *markers[1];
  detector.rearLeftObj = *markers[2];
  detector.rearRightObj = *markers[3];
  detector.player = root;
  return detector;
}

// The crash counter and the parking sensors on the root.
void CrashAndSensors(platform::SceneObject& root, const CarSpec& spec);

void ParkingKit(platform::SceneObject& root, const CarSpec& spec);

}  // namespace content::cars
