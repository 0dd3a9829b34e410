#pragma once
// The names, tags and clip names by which the parking behaviours, the city's content and its UI find
// each other at run time. One place for them, so an authored scene and the code that looks an object
// up can never drift apart. Depends on nothing.

#include <string_view>

namespace parking {

// ---- Objects looked up by name -------------------------------------------------------------------
inline constexpr std::string_view kObjectHolderName = "ObjectHolder";
inline constexpr std::string_view kRayFLName = "RayFL";  // the car's front-left wheel marker
inline constexpr std::string_view kRouteGuideMarkerName = "Capsule";
inline constexpr std::string_view kParkingManagerName = "ParkingMANAGER";
inline constexpr std::string_view kCrashTextName = "CrashText";
inline constexpr std::string_view kGameManagerName = "GameManager";
inline constexpr std::string_view kMinimapCameraName = "MINIMAPCamera";
inline constexpr std::string_view kDrivingControlsCanvasName = "DrivingControlsCanvas";
inline constexpr std::string_view kHandbrakeButtonName = "HandbrakeButton";
inline constexpr std::string_view kFingerPointingIconName = "FingerPointingIcon";
inline constexpr std::string_view kLevelCompletePanelName = "LevelCompleteUI";
inline constexpr std::string_view kGameOverPanelName = "GameOverUI";
inline constexpr std::string_view kPausePanelName = "PausePanel";
inline constexpr std::string_view kAdBonusPanelName = "AdBonusUI";

// ---- Tags ----------------------------------------------------------------------------------------
inline constexpr std::string_view kPlayerCarTag = "Player2";     // the player's car root
inline constexpr std::string_view kParkingSpotTag = "ParkingSpot";  // the bay surface the wheel rays test
inline constexpr std::string_view kObstacleTag = "Obstacle";     // a counted hit
inline constexpr std::string_view kOtherCarTag = "Player";       // a counted hit as well

// ---- Animation clips -----------------------------------------------------------------------------
inline constexpr std::string_view kHandbrakePressedClip = "HandbrakePressed";
inline constexpr std::string_view kCrashTextClip = "CrashTextAnim";
inline constexpr std::string_view kGameOverExitClip = "GameOverUIAnimationExit";

// ---- Scenes --------------------------------------------------------------------------------------
inline constexpr std::string_view kMainMenuScene = "MainMenu";
inline constexpr std::string_view kLevelSelectScene = "LevelSelect";
inline constexpr std::string_view kCarSelectorScene = "CarSelector";
inline constexpr std::string_view kSettingsMenuScene = "SettingsMenu";
inline constexpr std::string_view kLevel1Scene = "The City - Simple Scene";
inline constexpr std::string_view kLevel2Scene = "Cartoon_SportCar_B01_exemple 1";

}  // namespace parking
