#pragma once
// The parking kit: the game behaviours a car needs in a parking level. The parking detector
// (RayScript) goes on the front-left wheel marker "RayFL", casting from the four markers, the
// crash counter (CrashManager) and the parking sensors (ParkingSensors, sized from the car's figures,
// beeping through a source of their own, "SensorBeeper") on the root. Depends on core SceneObject,
// CarSpecs, CarModels (the marker names), the parking behaviours and ParkingSensors.

namespace platform {
class SceneObject;
}

namespace content::cars {

struct CarSpec;

void ParkingKit(platform::SceneObject& root, const CarSpec& spec);

}  // namespace content::cars
