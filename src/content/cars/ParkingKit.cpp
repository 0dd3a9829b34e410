/*
 * Equips a car's root for parking. ParkingKit adds the detector with RayScript as its type, then
 * hands over to CrashAndSensors for the crash manager and the bumper sensors, which sound through
 * a child object's audio source.
 */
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

// Entry i is the child named by kWheelMarkerNames[i]. With asserts compiled out, a missing marker
// comes back as null.
std::array<platform::SceneObject*, 4> WheelMarkers(platform::SceneObject& root) {
  static_assert(kWheelCount == 4);
  std::array<platform::SceneObject*, 4> markers{};
  for (int i = 0; i < kWheelCount; ++i) {
    markers[static_cast<std::size_t>(i)] = root.FindChild(kWheelMarkerNames[i]);
    assert(markers[static_cast<std::size_t>(i)] != nullptr && "every car model carries its four wheel markers");
  }
  return markers;
}

void CrashAndSensors(platform::SceneObject& root, const CarSpec& spec) {
  root.AddComponent<parking::CrashManager>();

  // Parking sensors at both bumpers, beeping through a source of their own.
  auto& sensors = root.AddComponent<driving::ParkingSensors>();
  // Half of each outer dimension, measured from the car's middle: a 4 m long car gives 2 m towards
  // either bumper.
  sensors.halfExtents = {0.5f * spec.width, 0.5f * spec.height, 0.5f * spec.length};
  // DriveKit puts the root on the player's-car layer, which this mask leaves out.
  sensors.layerMask = parking::kAllButPlayerCarMask;
  auto& beeper = root.scene().CreateObject("SensorBeeper", &root).AddComponent<platform::audio::AudioSource>();
  beeper.volume = 0.6f;
  sensors.beeper = beeper;
}

void ParkingKit(platform::SceneObject& root, const CarSpec& spec) {
  ParkingDetector<parking::RayScript>(root, spec);
  CrashAndSensors(root, spec);
}

}  // namespace content::cars
