#pragma once
// The parking city's user interface, as an editor would author it: the HUD (crash counter, balances,
// speed, pause and reset, headlights and blinkers), the on-screen driving controls (steering wheel, pedals, handbrake
// button and the finger pointing at it) and the level-complete, game-over, pause and ad-bonus panels, with every button
// bound to the behaviours it is given. The returned objects are what the scene's wiring step hands on (the object
// holder, the managers' fields, the key shortcuts).

#include <functional>
#include <vector>

#include "content/city/RedLightGuards.h"
#include "content/city/SpeedCameras.h"
#include "parking/GameManager.h"
#include "parking/ParkingManager.h"
#include "parking/ResetCarManager.h"
#include "parking/ShowMeManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Ref.h"

namespace platform {
class Scene;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace platform

namespace driving {
class ControlShortcuts;
}

namespace parking {
class PauseMenuButtonScript;
class RayFLFind;
}  // namespace parking

namespace content {

// The behaviours the buttons operate; an empty one leaves its buttons doing nothing.
struct ParkingCityActions {
  platform::Ref<parking::GameManager> game;
  platform::Ref<parking::ParkingManager> parking;
  platform::Ref<parking::ResetCarManager> resetCar;
  // Puts the handbrake button's finder on the button; empty: the city's RayFLFind. A scene whose car
  // carries a detector of its own gives the finder that acts on it.
  std::function<parking::RayFLFind&(platform::SceneObject& button)> handbrakeFinder = {};
  // What the game-over panel's PLAY AGAIN does; empty: the parking manager's CrashForPrefab. A scene
  // with a bay manager of its own gives its operation.
  std::function<void()> playAgain = {};
  // "Park it for me": with one, the pause panel has a SHOW ME button.
  platform::Ref<parking::ShowMeManager> showMe = {};
};

struct ParkingCityUi {
  platform::SceneObject* hudRoot = nullptr;                // "HudCanvas"
  platform::SceneObject* drivingControlsCanvas = nullptr;  // "DrivingControlsCanvas"
  platform::SceneObject* levelCompleteUI = nullptr;        // "LevelCompleteUI"
  platform::SceneObject* gaugesUI = nullptr;               // the speed readout panel
  platform::SceneObject* recoveryMessage = nullptr;        // "Back on the road", hidden until needed
  city::SpeedCameraHud speedCameras;                       // the flash, the tickets and the flash sound
  city::RedLightHud redLights;                             // the red-light message, the counter, the wallet
  platform::SceneObject* gameOverUI = nullptr;             // "GameOverUI"
  platform::SceneObject* gamePausedUI = nullptr;           // "PausePanel"
  platform::SceneObject* adBonusUI = nullptr;              // "AdBonusUI"
  platform::ui::Button* doubleUpButton = nullptr;          // on the level-complete panel; bound by the scene
  platform::ui::Button* replayButton = nullptr;            // REPLAY on the level-complete panel; bound by the scene
  platform::SceneObject* newHandbrakeButton = nullptr;     // "HandbrakeButton", carries RayFLFind
  platform::SceneObject* fingerPointingIcon = nullptr;     // "FingerPointingIcon"
  platform::Ref<platform::anim::Animation> crashTextAnim;  // on "CrashText", clip "CrashTextAnim"
  parking::PauseMenuButtonScript* pauseScript = nullptr;   // on the pause button
  driving::ControlShortcuts* shortcuts = nullptr;          // the keys that press the buttons below
  platform::ui::Button* handbrakeButton = nullptr;
  platform::ui::Button* resetButton = nullptr;
  platform::ui::Button* cameraButton = nullptr;  // changes the view; bound by the scene
  platform::ui::Button* headlightsButton = nullptr;
  platform::ui::Button* leftBlinkerButton = nullptr;
  platform::ui::Button* rightBlinkerButton = nullptr;
  platform::ui::Button* pauseButton = nullptr;
  platform::ui::Button* pauseContinueButton = nullptr;
  std::vector<platform::ui::Button*> enterButtons;  // the main button of each panel, top-most first
};

ParkingCityUi BuildParkingCityUi(platform::Scene& scene, const ParkingCityActions& actions);

}  // namespace content
