#pragma once
// The parking kit: the game behaviours a car needs in a parking level. The parking detector
// (RayScript) goes on the front-left wheel marker "RayFL", casting from the four markers, and the
// crash counter (CrashManager) on the root. Depends on core SceneObject, CarSpecs, CarModels (the
// marker names) and the parking behaviours.

namespace platform {
class SceneObject;
}

namespace content::cars {

struct CarSpec;

void ParkingKit(platform::SceneObject& root, const CarSpec& spec);

}  // namespace content::cars
