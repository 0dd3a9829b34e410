#pragma once
// The test track: a flat ground with roads, a parking lot, buildings and a few shapes, the spawner
// that brings the saved car with the drive kit only, a chase camera and a small HUD with a car
// picker, for trying the cars out. Driving tests reuse it.

namespace platform {
class SceneStages;
}

namespace content {

void BuildDrivingTest(platform::SceneStages& stages);

// Where the spawned car stands when the scene starts: on the road, facing along it (+z).
inline constexpr float kCarStartX = 3.0f;
inline constexpr float kCarStartZ = -30.0f;

}  // namespace content
