#pragma once
// The parking city's user interface, as an editor would author it: the HUD (crash counter, balances,
// speed, pause and reset), the on-screen driving controls (steering wheel, pedals, handbrake button
// and the finger pointing at it) and the level-complete, game-over, pause and ad-bonus panels, with
// every button bound to the scene's behaviours. Needs the scene's "GameManager", "ParkingMANAGER" and
// "ResetCarManager" objects in place first; the returned objects are what the scene hands on (the
// object holder, the managers' fields).

#include "platform/anim/Animation.h"
#include "platform/core/Ref.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace content {

struct ParkingCityUi {
  platform::SceneObject* drivingControlsCanvas = nullptr;  // "DrivingControlsCanvas"
  platform::SceneObject* levelCompleteUI = nullptr;        // "LevelCompleteUI"
  platform::SceneObject* gaugesUI = nullptr;               // the speed readout panel
  platform::SceneObject* gameOverUI = nullptr;             // "GameOverUI"
  platform::SceneObject* gamePausedUI = nullptr;           // "PausePanel"
  platform::SceneObject* adBonusUI = nullptr;              // "AdBonusUI"
  platform::SceneObject* newHandbrakeButton = nullptr;     // "HandbrakeButton", carries RayFLFind
  platform::SceneObject* fingerPointingIcon = nullptr;     // "FingerPointingIcon"
  platform::Ref<platform::anim::Animation> crashTextAnim;  // on "CrashText", clip "CrashTextAnim"
};

// Builds the UI into `scene` and sets the GameManager's panel fields. A missing manager object is
// logged and leaves the buttons that need it doing nothing.
ParkingCityUi BuildParkingCityUi(platform::Scene& scene);

}  // namespace content
