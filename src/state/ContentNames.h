#pragma once
// The names by which the game's behaviours and its authored content find each other at run time:
// scenes with their build indices, objects looked up by name, tags and animation clips. One place for
// them, below every game folder, so an authored scene and the code that looks an object up can never
// drift apart. Depends on nothing.

#include <string_view>

namespace state {

// ---- Scenes and their build indices --------------------------------------------------------------
inline constexpr std::string_view kMainMenuScene = "MainMenu";
inline constexpr int kMainMenuIndex = 0;
inline constexpr std::string_view kCarSelectorScene = "CarSelector";
inline constexpr int kCarSelectorIndex = 1;
inline constexpr std::string_view kLevelSelectScene = "LevelSelect";
inline constexpr int kLevelSelectIndex = 2;
inline constexpr std::string_view kSettingsMenuScene = "SettingsMenu";
inline constexpr int kSettingsMenuIndex = 3;
inline constexpr std::string_view kLevel1Scene = "The City - Simple Scene";
inline constexpr int kLevel1Index = 4;
inline constexpr std::string_view kLevel2Scene = "Cartoon_SportCar_B01_exemple 1";
inline constexpr int kLevel2Index = 5;
inline constexpr std::string_view kParkingCityScene = "ParkingCity";
inline constexpr int kParkingCityIndex = 6;
inline constexpr std::string_view kCarShopScene = "CarShop";
inline constexpr int kCarShopIndex = 7;
inline constexpr std::string_view kTutorialScene = "Tutorial";
inline constexpr int kTutorialIndex = 8;
// A closed test track with every car on a picker, for trying the cars out. Its index stands well
// past every game scene, so no next level ever opens it.
inline constexpr std::string_view kTestTrackScene = "TestTrack";
inline constexpr int kTestTrackIndex = 99;

// ---- Objects looked up by name -------------------------------------------------------------------
inline constexpr std::string_view kObjectHolderName = "ObjectHolder";
inline constexpr std::string_view kDataHandlerName = "DataHandler";
inline constexpr std::string_view kCarSelectorName = "CarSelector";  // the showroom of garage and shop
inline constexpr std::string_view kRayFLName = "RayFL";              // the car's front-left wheel marker
// The four wheel markers, front-left first.
inline constexpr const char* kWheelMarkerNames[4] = {"RayFL", "RayFR", "RayRL", "RayRR"};
inline constexpr std::string_view kRouteGuideMarkerName = "Capsule";
inline constexpr std::string_view kRouteTargetName = "RouteTarget";
inline constexpr std::string_view kParkingBayName = "ParkingBay";
inline constexpr std::string_view kParkingManagerName = "ParkingMANAGER";
inline constexpr std::string_view kGameManagerName = "GameManager";
inline constexpr std::string_view kResetCarManagerName = "ResetCarManager";
inline constexpr std::string_view kCrashTextName = "CrashText";
inline constexpr std::string_view kMinimapCameraName = "MINIMAPCamera";
inline constexpr std::string_view kMinimapPlayerIconName = "MinimapPlayerIcon";
inline constexpr std::string_view kIconOrientationName = "CubeForIconOrientation";  // a point ahead of each car
inline constexpr std::string_view kDrivingControlsCanvasName = "DrivingControlsCanvas";
inline constexpr std::string_view kHandbrakeButtonName = "HandbrakeButton";
inline constexpr std::string_view kFingerPointingIconName = "FingerPointingIcon";
inline constexpr std::string_view kLevelCompletePanelName = "LevelCompleteUI";
inline constexpr std::string_view kGameOverPanelName = "GameOverUI";
inline constexpr std::string_view kPausePanelName = "PausePanel";
inline constexpr std::string_view kAdBonusPanelName = "AdBonusUI";
inline constexpr std::string_view kMainCameraName = "MainCamera";  // the view a camera field falls back to
inline constexpr std::string_view kCamTargetName = "Cam Target";   // made by a touch camera without a target
// The speedometer dial's children.
inline constexpr std::string_view kNeedleName = "Needle";
inline constexpr std::string_view kSpeedLabelTemplateName = "speedLabelTemplate";
inline constexpr std::string_view kSpeedTextName = "speedText";  // the label's text, under the template
// The car's back-up camera, under the car root; drawn into the back-up image while in Reverse.
inline constexpr std::string_view kBackUpCameraName = "BACKUPCamera";
// The lamps of a car model, and its blinker objects (each holds its blinker clips).
inline constexpr std::string_view kLowBeamName = "LowBeam";
inline constexpr std::string_view kHighBeamName = "HighBeam";
inline constexpr std::string_view kDayLightsName = "DayLightRunningLights";
inline constexpr std::string_view kRearLedLightsName = "RearLedLights";
inline constexpr std::string_view kBrakeLightsName = "BrakeLights";
inline constexpr std::string_view kLeftHeadlampStripName = "LeftBlinkerFRONT";  // car 14 only
inline constexpr std::string_view kRightHeadlampStripName = "RightBlinkerFRONT";
inline constexpr std::string_view kLeftBlinkerName = "LeftBlinker";
inline constexpr std::string_view kRightBlinkerName = "RightBlinker";
inline constexpr std::string_view kLeftFrontBlinkerName = "LeftBlinkerFront";
inline constexpr std::string_view kRightFrontBlinkerName = "RightBlinkerFront";
// The picture on a button made by the screen kit.
inline constexpr std::string_view kButtonIconName = "Icon";

// ---- Tags ----------------------------------------------------------------------------------------
inline constexpr std::string_view kPlayerCarTag = "Player2";        // the player's car root
inline constexpr std::string_view kParkingSpotTag = "ParkingSpot";  // the bay surface the wheel rays test
inline constexpr std::string_view kObstacleTag = "Obstacle";        // a counted hit
inline constexpr std::string_view kOtherCarTag = "Player";          // a counted hit as well
inline constexpr std::string_view kRoadTag = "Road";                // streets, lots, pads and kerbs
inline constexpr std::string_view kMusicTag = "music";              // the menu music object

// ---- Animation clips -----------------------------------------------------------------------------
inline constexpr std::string_view kHandbrakePressedClip = "HandbrakePressed";
inline constexpr std::string_view kCrashTextClip = "CrashTextAnim";
inline constexpr std::string_view kGameOverExitClip = "GameOverUIAnimationExit";
inline constexpr std::string_view kBlinkerButtonClip = "BlinkerButtonAnimation";
inline constexpr std::string_view kRightRearBlinkerClip = "RightRearBlinker";

// ---- The watched-ad pop-ups' exit clips ---------------------------------------------------------
inline constexpr std::string_view kWatchedAdPopUpExitClip = "WatchedAnAdPopUpExitAnim";          // main menu, car shop
inline constexpr std::string_view kWatchedAdCarSelectorExitClip = "WatchedAnAdCarSelectorExit";  // garage

}  // namespace state
