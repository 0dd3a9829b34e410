#include "content/cars/ParkingKit.h"

#include <array>
#include <cassert>

#include "content/cars/CarModels.h"
#include "content/cars/CarSpecs.h"
#include "driving/ParkingSensors.h"
#include "parking/CrashManager.h"
#include "parking/ParkingLayers.h"
#include "parking/RayScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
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

  // Parking sensors at both bumpers, beeping through a source of their own.
  auto& sensors = root.AddComponent<driving::ParkingSensors>();
  sensors.halfExtents = {0.5f * spec.width, 0.5f * spec.height, 0.5f * spec.length};
  sensors.layerMask = parking::kAllButPlayerCarMask;
  auto& beeper = root.scene().CreateObject("SensorBeeper", &root).AddComponent<platform::audio::AudioSource>();
  beeper.volume = 0.6f;
  sensors.beeper = beeper;
}

}  // namespace content::cars
