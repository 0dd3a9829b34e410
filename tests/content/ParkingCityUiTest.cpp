// The parking city's HUD, driving controls and panels, pressed as a player would: a stand-in city
// holds the managers, a car standing on the spot, and the UI. Each button must reach the right
// operations (panels shown and hidden, the clock, scene loads, the car), the keys must press exactly
// what the buttons press, and the touch controls must reach the car's controller. Pictures of the HUD
// and every panel are saved under pictures/ for people to look at.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/ParkingCityScene.h"
#include "content/scenes/ParkingCityUi.h"
#include "driving/GearLever.h"
#include "driving/OnScreenDriving.h"
#include "parking/CrashManager.h"
#include "parking/GameManager.h"
#include "parking/ObjectHolderScript.h"
#include "parking/ParkingManager.h"
#include "parking/RayScript.h"
#include "parking/ResetCarManager.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/HandbrakeControl.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/GameFixture.h"
#include "support/PictureFixture.h"

namespace {

using platform::Scene;
using platform::SceneObject;
using platform::input::Key;
using platform::vehicle::CarController;

constexpr const char* kCityName = "StandInCity";
constexpr int kCityIndex = 60;
const glm::vec3 kSafePointWS{40.0f, 0.0f, 25.0f};

// The managers the UI binds to, a car with its detector and crash counter, and the object holder,
// authored in one stage as the parking city does.
void BuildStandInCity(Scene& scene) {
  auto& camera = scene.CreateObject("Camera").AddComponent<platform::render::Camera>();
  camera.clearFlags = platform::render::Camera::ClearFlags::SolidColor;
  camera.backgroundColor = glm::vec4(0.45f, 0.62f, 0.80f, 1.0f);

  auto& parkingManager = scene.CreateObject("ParkingMANAGER").AddComponent<parking::ParkingManager>();
  parkingManager.parkingSpot = scene.CreateObject("Bay");
  parkingManager.target = scene.CreateObject("RouteTarget");
  for (int i = 1; i <= parking::ParkingManager::kPlaceCount; ++i)
    parkingManager.places.push_back({.bayWS = {10.0f * static_cast<float>(i), 0.0f, 0.0f},
                                     .targetWS = {10.0f * static_cast<float>(i), 0.0f, 5.0f}});
  SceneObject& gameObject = scene.CreateObject("GameManager");
  auto& game = gameObject.AddComponent<parking::GameManager>();
  auto& reset = scene.CreateObject("ResetCarManager").AddComponent<parking::ResetCarManager>();
  SceneObject& safePoint = scene.CreateObject("SafePoint");
  safePoint.transform().SetPosition(kSafePointWS);
  reset.safePoints.push_back(safePoint);

  const content::parkingcity::Gameplay gameplay{.gameManagerObject = &gameObject,
                                                .parkingManagerObject = &parkingManager.object(),
                                                .game = game,
                                                .parking = parkingManager,
                                                .resetCar = reset,
                                                .recovery = {}};
  const content::ParkingCityUi ui =
      content::BuildParkingCityUi(scene, {.game = game, .parking = parkingManager, .resetCar = reset});
  content::parkingcity::Wire(scene, gameplay, ui);

  SceneObject& car = scene.CreateObject("Car");
  car.SetTag("Player2");
  car.AddComponent<platform::vehicle::VehicleBody>();
  car.AddComponent<CarController>();
  car.AddComponent<parking::CrashManager>();
  auto& rays = scene.CreateObject("RayFL", &car).AddComponent<parking::RayScript>();
  rays.player = car;
  // The back-up camera, off until the lever shows it, as on the car models.
  SceneObject& backup = scene.CreateObject("BACKUPCamera", &car);
  backup.transform().SetLocalPosition({0.0f, 0.9f, -2.2f});
  backup.transform().SetLocalEulerAngles({20, 180, 0});
  backup.AddComponent<platform::render::Camera>().SetEnabled(false);
}

void RegisterStandInCity(platform::SceneManager& scenes) {
  scenes.Register({kCityName, kCityIndex, [](platform::SceneStages& stages) { stages.Add(BuildStandInCity); }});
}

class ParkingCityUiTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    // The stand-in car has no physics on purpose (it stays where a test puts it); its body says so.
    engine.log().SetConsoleLevel(spdlog::level::err);
    RegisterStandInCity(engine.scenes());
    Load(kCityName);
    engine.RunFrames(70);  // past every look-up wait, the game manager's second included
  }

  template <class T>
  T& On(const std::string& name) {
    T* component = Object(name).GetComponent<T>();
    if (component == nullptr) throw std::runtime_error("no such component on " + name);
    return *component;
  }
  void Show(const std::string& name, bool shown) { engine.activeScene().FindIncludingInactive(name)->SetActive(shown); }
  CarController& Controller() { return On<CarController>("Car"); }
  parking::RayScript& Detector() { return On<parking::RayScript>("RayFL"); }
  float TimeScale() { return engine.time().timeScale(); }
  platform::input::ScriptedInput& Script() { return backends.input->scripted(); }

  void Tap(Key key) {
    Script().TapKey(key);
    engine.RunFrames(1);
  }
  glm::vec2 Centre(const std::string& name) { return platform::ui::RectTransform::ScreenRectOf(Object(name)).center(); }
  // A point on the steering wheel, `degrees` clockwise from its top, most of the way to the rim.
  glm::vec2 OnWheel(float degrees) {
    const platform::ui::UiRect rect = platform::ui::RectTransform::ScreenRectOf(Object("SteeringWheel"));
    const float r = glm::radians(degrees);
    return rect.center() + 0.4f * rect.size.x * glm::vec2(std::sin(r), -std::cos(r));
  }
};

TEST_F(ParkingCityUiTest, PauseFreezesTheClockAndContinueGivesTheControlsBack) {
  ASSERT_TRUE(Shown("DrivingControlsCanvas"));
  ASSERT_FALSE(Shown("PausePanel"));

  Click("PauseButton");
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_FALSE(Shown("DrivingControlsCanvas"));
  EXPECT_EQ(TimeScale(), 0.0f);

  Click("PauseContinueButton");
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_TRUE(Shown("DrivingControlsCanvas"));
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(ParkingCityUiTest, ButtonsThatLeaveTheSceneLoadItAndRunTheClock) {
  struct Case {
    const char* button;
    bool fromGameOver;       // else from the pause panel
    std::string_view scene;  // loaded next
  };
  const Case cases[] = {
      {"PauseRetryButton", false, kCityName},
      {"PauseExitButton", false, state::kMainMenuScene},
      {"PauseSettingsButton", false, state::kSettingsMenuScene},
      {"GameOverRetryButton", true, kCityName},
      {"GameOverExitButton", true, state::kMainMenuScene},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Load(kCityName);
    engine.RunFrames(20);
    if (c.fromGameOver) {
      On<parking::CrashManager>("Car").crashInt = parking::CrashManager::kHitsToGameOver;
      On<parking::CrashManager>("Car").CrashCheck();
      engine.RunFrames(1);
      ASSERT_TRUE(Shown("GameOverUI"));
    } else {
      Click("PauseButton");
      ASSERT_EQ(TimeScale(), 0.0f);
    }
    const platform::Ref<SceneObject> before = Object("Car");
    Click(c.button);
    engine.RunFrames(1);
    EXPECT_EQ(engine.activeScene().name(), c.scene);
    EXPECT_FALSE(before) << "a fresh scene, not the old one";
    EXPECT_EQ(TimeScale(), 1.0f);
  }
}

TEST_F(ParkingCityUiTest, LevelCompleteContinueRearmsTheDetectorAndShowsTheReward) {
  // What a completed task leaves behind: the panel, no controls, the detector done and paid.
  parking::RayScript& detector = Detector();
  detector.allWheel = true;
  detector.isHitDebug = detector.setter = true;
  detector.xFL = 1.0f;
  prefs().SetInt(state::keys::MoneyAmount, 5000);
  prefs().SetInt(state::keys::RubiesAmount, 1);
  Show("LevelCompleteUI", true);
  Show("DrivingControlsCanvas", false);
  ASSERT_EQ(Label("MoneyText"), "0") << "labels are not live";

  Click("LevelCompleteContinueButton");
  EXPECT_FALSE(Shown("LevelCompleteUI"));
  EXPECT_TRUE(Shown("DrivingControlsCanvas"));
  EXPECT_FALSE(detector.allWheel) << "without this no later task could complete";
  EXPECT_EQ(detector.xFL, 0.0f);
  EXPECT_EQ(Label("MoneyText"), "5,000");
  EXPECT_EQ(Label("RubiesText"), "1");
}

TEST_F(ParkingCityUiTest, PlayAgainClearsTheCounterAndMovesTheBay) {
  auto& crash = On<parking::CrashManager>("Car");
  crash.crashInt = parking::CrashManager::kHitsToGameOver;
  crash.ResetCrashTextForRayScript();
  crash.CrashCheck();
  engine.RunFrames(1);
  ASSERT_EQ(Label("CrashText"), "3/3");
  ASSERT_TRUE(Shown("GameOverUI"));
  ASSERT_FALSE(Shown("DrivingControlsCanvas"));
  const glm::vec3 bayBefore = Object("Bay").transform().position();

  Click("PlayAgainButton");
  EXPECT_FALSE(Shown("GameOverUI"));
  EXPECT_TRUE(Shown("DrivingControlsCanvas"));
  EXPECT_EQ(Label("CrashText"), "0/3");
  EXPECT_NE(Object("Bay").transform().position(), bayBefore) << "a new bay";
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(ParkingCityUiTest, AdBonusOkClosesThePanelAndRefreshesTheBalances) {
  prefs().SetInt(state::keys::MoneyAmount, 12500);
  Show("AdBonusUI", true);
  engine.RunFrames(1);
  Click("AdBonusOkButton");
  EXPECT_FALSE(Shown("AdBonusUI"));
  EXPECT_EQ(Label("MoneyText"), "12,500");
}

TEST_F(ParkingCityUiTest, ResetPutsTheCarOnTheNearestSafePoint) {
  Object("Car").transform().SetPosition({5.0f, 0.0f, 5.0f});
  Click("ResetButton");
  EXPECT_EQ(Object("Car").transform().position(), kSafePointWS);
}

TEST_F(ParkingCityUiTest, SpaceTogglesTheHandbrakeExactlyAsTheButtonDoes) {
  auto& toggle = On<platform::vehicle::HandbrakeControl>("HandbrakeButton");
  auto& symbol = On<platform::ui::Image>("HandbrakePressedState");
  auto& body = On<platform::vehicle::VehicleBody>("Car");
  ASSERT_EQ(Controller().handbrakeControl.get(), &toggle) << "plugged into the car";

  // Mixed presses keep the detector's flag, the toggle and the button's look in step.
  const bool viaSpace[] = {false, true, true, false, true, false};
  bool on = false;
  for (std::size_t i = 0; i < std::size(viaSpace); ++i) {
    SCOPED_TRACE("press " + std::to_string(i + 1) + (viaSpace[i] ? " by Space" : " by the button"));
    if (viaSpace[i]) {
      Tap(Key::Space);
      engine.RunFrames(1);
    } else {
      Click("HandbrakeButton");
    }
    on = !on;
    EXPECT_EQ(Detector().b, on ? 1 : 0);
    EXPECT_EQ(toggle.pressed, on);
    EXPECT_EQ(symbol.color.g, on ? 0.0f : 1.0f) << "red when on, white when off";
    EXPECT_EQ(body.handbrake, on ? 1.0f : 0.0f) << "the car holds the handbrake fully while toggled on";
  }

  // Hidden with the controls, the button cannot be pressed by key either.
  Show("DrivingControlsCanvas", false);
  Tap(Key::Space);
  EXPECT_EQ(Detector().b, 0);
}

TEST_F(ParkingCityUiTest, HoldingTheHandbrakeButtonBitesUntilReleased) {
  Script().MoveMouse(Centre("HandbrakeButton"));
  Script().MouseDown();
  engine.RunFrames(2);
  EXPECT_EQ(Controller().handbrakeInput, 1.0f);
  Script().MouseUp();
  engine.RunFrames(1);
  EXPECT_EQ(Controller().handbrakeInput, 0.0f);
  EXPECT_EQ(Detector().b, 1) << "the release over the button was a press as well";
}

TEST_F(ParkingCityUiTest, WheelDragAndPedalsReachTheCarAndLetGoWhenHidden) {
  CarController& car = Controller();
  ASSERT_TRUE(car.gasPedal && car.brakePedal && car.steeringSource);
  EXPECT_EQ(car.drivingControlsCanvas.get(), &Object("DrivingControlsCanvas"));

  // One finger on the gas, another turning the wheel a quarter turn clockwise.
  Script().TouchBegan(1, Centre("GasPedal"));
  Script().TouchBegan(2, OnWheel(0.0f));
  engine.RunFrames(1);
  Script().TouchMoved(2, OnWheel(45.0f));
  engine.RunFrames(1);
  Script().TouchMoved(2, OnWheel(90.0f));
  engine.RunFrames(1);
  EXPECT_EQ(car.gasPedal(), 1.0f);
  EXPECT_EQ(car.brakePedal(), 0.0f);
  EXPECT_NEAR(car.steeringSource(), 0.5f, 0.02f) << "half of the half turn to full lock";
  EXPECT_GT(car.steerInput(), 0.0f) << "the car steers right";

  // Past full lock the wheel stops; back the other way it follows at once.
  for (float a : {135.0f, 180.0f, 225.0f, 270.0f}) {
    Script().TouchMoved(2, OnWheel(a));
    engine.RunFrames(1);
  }
  EXPECT_EQ(car.steeringSource(), 1.0f);
  Script().TouchMoved(2, OnWheel(225.0f));
  engine.RunFrames(1);
  EXPECT_NEAR(car.steeringSource(), 0.75f, 0.02f);

  // Lifting the gas finger leaves the wheel held; letting go of the wheel springs it back.
  Script().TouchEnded(1);
  engine.RunFrames(1);
  EXPECT_EQ(car.gasPedal(), 0.0f);
  EXPECT_NEAR(car.steeringSource(), 0.75f, 0.02f);
  Script().TouchEnded(2);
  engine.RunFrames(30);
  EXPECT_EQ(car.steeringSource(), 0.0f);

  // Brake and wheel held when the pause hides the controls: nothing stays pressed.
  Script().TouchBegan(1, Centre("BrakePedal"));
  Script().TouchBegan(2, OnWheel(0.0f));
  engine.RunFrames(1);
  Script().TouchMoved(2, OnWheel(-90.0f));
  engine.RunFrames(1);
  EXPECT_EQ(car.brakePedal(), 1.0f);
  EXPECT_LT(car.steeringSource(), -0.4f);
  Tap(Key::Escape);
  ASSERT_FALSE(Shown("DrivingControlsCanvas"));
  EXPECT_EQ(car.brakePedal(), 0.0f);
  EXPECT_EQ(car.steeringSource(), 0.0f);
}

TEST_F(ParkingCityUiTest, ASecondFingerNeverMovesTheWheel) {
  struct Case {
    const char* where;
    float gas, brake;  // while the second finger is down
  };
  const Case cases[] = {{"GasPedal", 1, 0}, {"BrakePedal", 0, 1}, {"the wheel itself", 0, 0}, {"bare screen", 0, 0}};
  CarController& car = Controller();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const std::string where = c.where;
    const glm::vec2 at = where == "the wheel itself" ? OnWheel(-90.0f)
                         : where == "bare screen"    ? glm::vec2(640, 300)
                                                     : Centre(where);
    Script().TouchBegan(1, OnWheel(0.0f));
    engine.RunFrames(1);
    Script().TouchMoved(1, OnWheel(60.0f));
    engine.RunFrames(1);
    ASSERT_NEAR(car.steeringSource(), 60.0f / 180.0f, 0.02f);

    // The second finger lands and slides about; the wheel stays where the first one left it.
    Script().TouchBegan(2, at);
    engine.RunFrames(1);
    for (glm::vec2 step : {glm::vec2(30, 0), glm::vec2(30, 20), glm::vec2(-10, 30)}) {
      Script().TouchMoved(2, at + step);
      engine.RunFrames(1);
      EXPECT_NEAR(car.steeringSource(), 60.0f / 180.0f, 0.02f);
      EXPECT_EQ(car.gasPedal(), c.gas);
      EXPECT_EQ(car.brakePedal(), c.brake);
    }
    Script().TouchEnded(2);
    engine.RunFrames(10);
    EXPECT_NEAR(car.steeringSource(), 60.0f / 180.0f, 0.02f) << "lifting the second finger lets nothing go";

    // The wheel still answers to its own finger, and springs back when that one lifts.
    Script().TouchMoved(1, OnWheel(90.0f));
    engine.RunFrames(1);
    EXPECT_NEAR(car.steeringSource(), 0.5f, 0.02f);
    Script().TouchEnded(1);
    engine.RunFrames(10);
    EXPECT_EQ(car.steeringSource(), 0.0f);
  }
}

TEST_F(ParkingCityUiTest, LettingGoOfTheWheelSpringsItBackWhileAPedalIsHeld) {
  struct Case {
    const char* name;
    bool sameFrame;  // the pedal and the wheel fingers land together
    bool cancelled;  // the system takes the wheel's touch away instead of a lift
  };
  const Case cases[] = {{"pedal first, wheel lifted", false, false},
                        {"both at once, wheel lifted", true, false},
                        {"pedal first, wheel touch cancelled", false, true}};
  CarController& car = Controller();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script().TouchBegan(1, Centre("GasPedal"));
    if (!c.sameFrame) engine.RunFrames(1);
    Script().TouchBegan(2, OnWheel(0.0f));
    engine.RunFrames(1);
    Script().TouchMoved(2, OnWheel(-90.0f));
    engine.RunFrames(1);
    ASSERT_NEAR(car.steeringSource(), -0.5f, 0.02f);

    // The gas finger shifts on the pedal in the frame the wheel's finger goes.
    Script().TouchMoved(1, Centre("GasPedal") + glm::vec2(0, 20));
    if (c.cancelled)
      Script().TouchCancelled(2);
    else
      Script().TouchEnded(2);
    engine.RunFrames(1);
    EXPECT_GT(car.steeringSource(), -0.5f) << "returning from the first frame on";
    engine.RunFrames(10);
    EXPECT_EQ(car.steeringSource(), 0.0f);
    EXPECT_EQ(car.gasPedal(), 1.0f) << "the pedal's finger is still down";

    Script().TouchEnded(1);
    engine.RunFrames(1);
    EXPECT_EQ(car.gasPedal(), 0.0f);
  }
}

TEST_F(ParkingCityUiTest, KeysAndAStickTurnTheWheelOnTheScreenAndAFingerOverrulesThem) {
  const auto& mark = On<platform::ui::RectTransform>("SteeringWheelMark");
  // The wheel's shown angle, from the mark on its rim: degrees clockwise from the top.
  auto shown = [&] { return glm::degrees(std::atan2(mark.anchoredPosition.x, -mark.anchoredPosition.y)); };
  // The picture's own turn, clockwise on the screen (a turn about z is anticlockwise).
  const platform::Transform& picture = Object("SteeringWheelImage").transform();
  auto turned = [&] { return -glm::degrees(glm::roll(picture.localRotation())); };
  CarController& car = Controller();
  ASSERT_NEAR(shown(), 0.0f, 0.5f);

  Script().KeyDown(Key::D);
  engine.RunFrames(10);
  EXPECT_GT(shown(), 30.0f) << "the key turns the wheel right, ramping as the car's steering does";
  EXPECT_NEAR(shown(), car.handSteerInput() * 180.0f, 8.0f);
  EXPECT_NEAR(turned(), shown(), 0.5f) << "the picture turns with the mark";
  Script().KeyUp(Key::D);
  engine.RunFrames(30);
  EXPECT_NEAR(shown(), 0.0f, 0.5f) << "and back to straight";

  Script().ConnectController(1);
  Script().ControllerAxisValue(1, platform::input::ControllerAxis::LeftX, -0.5f);
  engine.RunFrames(10);
  EXPECT_NEAR(shown(), car.handSteerInput() * 180.0f, 2.0f);
  EXPECT_LT(shown(), -45.0f) << "the stick turns it left";
  Script().ControllerAxisValue(1, platform::input::ControllerAxis::LeftX, 0.0f);

  // A finger on the wheel: the picture shows the finger's angle, whatever the keys do.
  Script().KeyDown(Key::D);
  Script().TouchBegan(1, OnWheel(0.0f));
  engine.RunFrames(1);
  Script().TouchMoved(1, OnWheel(-60.0f));
  engine.RunFrames(20);
  EXPECT_NEAR(shown(), -60.0f, 2.0f);
  EXPECT_NEAR(turned(), -60.0f, 2.0f);
  Script().TouchEnded(1);
  Script().KeyUp(Key::D);
  engine.RunFrames(30);
  EXPECT_NEAR(shown(), 0.0f, 0.5f);
}

TEST_F(ParkingCityUiTest, KeysPressTheButtonAFingerCouldPress) {
  // Escape pauses, and continues while paused.
  Tap(Key::Escape);
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_EQ(TimeScale(), 0.0f);
  Tap(Key::Escape);
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_EQ(TimeScale(), 1.0f);

  // Enter presses the main button of the panel on show; all but the bonus come with the controls
  // hidden, and their button gives them back.
  struct EnterCase {
    const char* panel;
    bool hidesControls;
  };
  for (const EnterCase& c : {EnterCase{"LevelCompleteUI", true}, EnterCase{"GameOverUI", true},
                             EnterCase{"PausePanel", true}, EnterCase{"AdBonusUI", false}}) {
    SCOPED_TRACE(c.panel);
    Show(c.panel, true);
    Show("DrivingControlsCanvas", !c.hidesControls);
    engine.RunFrames(1);
    Tap(Key::Enter);
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_TRUE(Shown("DrivingControlsCanvas"));
  }

  // R resets the car.
  Object("Car").transform().SetPosition({5.0f, 0.0f, 5.0f});
  Tap(Key::R);
  EXPECT_EQ(Object("Car").transform().position(), kSafePointWS);

  // Under a panel the HUD's buttons are out of a finger's reach, and of the keys'.
  Show("GameOverUI", true);
  Object("Car").transform().SetPosition({5.0f, 0.0f, 5.0f});
  engine.RunFrames(1);
  Tap(Key::Escape);
  Tap(Key::R);
  EXPECT_FALSE(Shown("PausePanel")) << "no pause over the game-over panel";
  EXPECT_EQ(Object("Car").transform().position(), glm::vec3(5.0f, 0.0f, 5.0f));
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(ParkingCityUiTest, ControlsStayOnScreenAndApartOnPhonesAndTablets) {
  struct Screen {
    const char* name;
    glm::ivec2 size;
    glm::vec4 safeArea;  // x, y, width, height
  };
  const Screen screens[] = {
      {"desktop 16:9", {1280, 720}, {0, 0, 1280, 720}},
      {"phone 20:9 with a notch", {2400, 1080}, {110, 0, 2180, 1080}},
      {"tablet 4:3", {2048, 1536}, {0, 0, 2048, 1536}},
      {"old tablet 4:3", {1024, 768}, {0, 0, 1024, 768}},
  };
  const char* controls[] = {"PauseButton",      "ResetButton",       "CrashPanel",         "MoneyTextPill",
                            "RubiesTextPill",   "GaugesUI",          "SteeringWheel",      "GasPedal",
                            "BrakePedal",       "HandbrakeButton",   "FingerPointingIcon", "CameraButton",
                            "HeadlightsButton", "LeftBlinkerButton", "RightBlinkerButton", "GearLever",
                            "DashboardGears",   "BackUpCameraView",  "WheelIndicator",     "SensorGauge"};
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    engine.SetScreenSize(screen.size, screen.safeArea);
    std::vector<platform::ui::UiRect> rects;
    for (const char* name : controls) {
      const auto rect = platform::ui::RectTransform::ScreenRectOf(*engine.activeScene().FindIncludingInactive(name));
      EXPECT_GE(rect.min.x, screen.safeArea.x) << name;
      EXPECT_GE(rect.min.y, screen.safeArea.y) << name;
      EXPECT_LE(rect.max().x, screen.safeArea.x + screen.safeArea.z) << name;
      EXPECT_LE(rect.max().y, screen.safeArea.y + screen.safeArea.w) << name;
      rects.push_back(rect);
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const glm::vec2 overlap = rects[i].Intersect(rects[j]).size;
        EXPECT_TRUE(overlap.x <= 0.0f || overlap.y <= 0.0f)
            << controls[i] << " overlaps " << controls[j] << " by " << overlap.x << "x" << overlap.y;
      }
    // Thumb reach: the wheel in the left third, pedals and handbrake in the right third.
    const float third = static_cast<float>(screen.size.x) / 3.0f;
    EXPECT_LT(rects[6].max().x, screen.safeArea.x + third);
    for (std::size_t i : {7u, 8u, 9u})
      EXPECT_GT(rects[i].min.x, screen.safeArea.x + screen.safeArea.z - third) << controls[i];
  }
}

// ---- Pedal style and gear lever -------------------------------------------------------------

TEST_F(ParkingCityUiTest, SavedPedalStylePicksThePedalsTheCarReads) {
  struct Case {
    const char* name;
    std::optional<int> saved;
    bool sliders;  // else the push buttons
  };
  const Case cases[] = {
      {"missing", std::nullopt, false}, {"0", 0, false}, {"1", 1, true}, {"2: as authored", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().DeleteAll();
    if (c.saved) prefs().SetInt(state::keys::sliderPedalsON, *c.saved);
    Load(kCityName);
    engine.RunFrames(20);
    auto& driving = On<driving::OnScreenDriving>("DrivingControlsCanvas");
    EXPECT_EQ(driving.sliderPedalsON, c.saved.value_or(0));
    EXPECT_EQ(Shown("GasSlider"), c.sliders);
    EXPECT_EQ(Shown("BrakeSlider"), c.sliders);
    EXPECT_EQ(Shown("GasPedal"), !c.sliders);
    EXPECT_EQ(Shown("BrakePedal"), !c.sliders);
    ASSERT_TRUE(driving.hasBrakeButtonHome);

    // A finger near the top of the gas pedal, another in the middle of the brake.
    const char* gas = c.sliders ? "GasSlider" : "GasPedal";
    const char* brake = c.sliders ? "BrakeSlider" : "BrakePedal";
    const platform::ui::UiRect gasRect = platform::ui::RectTransform::ScreenRectOf(Object(gas));
    Script().TouchBegan(1, {gasRect.center().x, gasRect.min.y + 0.03f * gasRect.size.y});
    Script().TouchBegan(2, Centre(brake));
    engine.RunFrames(1);
    CarController& car = Controller();
    EXPECT_GT(car.gasPedal(), c.sliders ? 0.95f : 0.99f);
    EXPECT_NEAR(car.brakePedal(), c.sliders ? 0.5f : 1.0f, 0.02f) << "a slider reads its depth";
    Script().TouchEnded(1);
    Script().TouchEnded(2);
    engine.RunFrames(2);
    EXPECT_EQ(car.gasPedal(), 0.0f) << "released";
    EXPECT_EQ(car.brakePedal(), 0.0f);
  }

  // The brake pedal goes back to its place when the controls show again.
  auto& driving = On<driving::OnScreenDriving>("DrivingControlsCanvas");
  auto& rect = On<platform::ui::RectTransform>("BrakePedal");
  const glm::vec2 home = rect.anchoredPosition;
  EXPECT_EQ(driving.brakeButtonHome, home);
  rect.anchoredPosition += glm::vec2(-200, -100);
  Show("DrivingControlsCanvas", false);
  Show("DrivingControlsCanvas", true);
  EXPECT_EQ(rect.anchoredPosition, home);
}

TEST_F(ParkingCityUiTest, SavedSteeringSchemePicksTheControlsTheCarSteersBy) {
  using platform::vehicle::MobileControllerType;
  struct Case {
    const char* name;
    std::optional<int> saved;
    bool accelerometer;
    MobileControllerType scheme;
  };
  const Case cases[] = {
      {"missing: the wheel", std::nullopt, false, MobileControllerType::SteeringWheel},
      {"1: the wheel", 1, false, MobileControllerType::SteeringWheel},
      {"2: the buttons", 2, false, MobileControllerType::TouchScreen},
      {"3: tilt", 3, true, MobileControllerType::Gyro},
      {"3 with no accelerometer: the wheel", 3, false, MobileControllerType::SteeringWheel},
  };
  constexpr float kGravity = 9.81f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().DeleteAll();
    if (c.saved) prefs().SetInt(state::keys::inputSelected, *c.saved);
    backends.input->SetAccelerometerPresent(c.accelerometer);
    // Tilted 15 degrees, right edge down: half of full lock.
    backends.input->SetAcceleration(
        {-kGravity * std::sin(glm::radians(15.0f)), 0.0f, kGravity * std::cos(glm::radians(15.0f))});
    Load(kCityName);
    engine.RunFrames(20);
    auto& driving = On<driving::OnScreenDriving>("DrivingControlsCanvas");
    EXPECT_EQ(driving.steeringScheme(), c.scheme);
    EXPECT_EQ(Controller().mobileControllerType(), c.scheme) << "the car knows the scheme";
    EXPECT_EQ(Shown("SteeringWheel"), c.scheme == MobileControllerType::SteeringWheel);
    EXPECT_EQ(Shown("SteerLeftButton"), c.scheme == MobileControllerType::TouchScreen);
    EXPECT_EQ(Shown("SteerRightButton"), c.scheme == MobileControllerType::TouchScreen);
    switch (c.scheme) {
      case MobileControllerType::TouchScreen:
        Script().TouchBegan(1, Centre("SteerRightButton"));
        engine.RunFrames(1);
        EXPECT_EQ(Controller().steeringSource(), 1.0f) << "the right button";
        Script().TouchEnded(1);
        Script().TouchBegan(2, Centre("SteerLeftButton"));
        engine.RunFrames(1);
        EXPECT_EQ(Controller().steeringSource(), -1.0f) << "the left button";
        Script().TouchEnded(2);
        engine.RunFrames(1);
        EXPECT_EQ(Controller().steeringSource(), 0.0f) << "let go";
        break;
      case MobileControllerType::Gyro: EXPECT_NEAR(Controller().steeringSource(), 0.5f, 0.01f); break;
      case MobileControllerType::SteeringWheel: EXPECT_EQ(Controller().steeringSource(), 0.0f) << "tilt ignored"; break;
    }
  }

  // The settings switch the car's scheme during a drive: the controls follow at once.
  Controller().SetMobileControllerType(MobileControllerType::TouchScreen);
  EXPECT_TRUE(Shown("SteerLeftButton"));
  EXPECT_FALSE(Shown("SteeringWheel"));
  Controller().SetMobileControllerType(MobileControllerType::SteeringWheel);
  EXPECT_FALSE(Shown("SteerLeftButton"));
  EXPECT_TRUE(Shown("SteeringWheel"));
}

TEST(OnScreenDrivingTilt, TheTiltAngleSteersUpToFullLockAt30Degrees) {
  struct Case {
    float degrees;  // right edge down
    float steering;
  };
  const Case cases[] = {{0, 0}, {15, 0.5f}, {-15, -0.5f}, {30, 1}, {60, 1}, {-90, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const float r = glm::radians(c.degrees);
    EXPECT_NEAR(driving::OnScreenDriving::TiltSteering({-9.81f * std::sin(r), 0.0f, 9.81f * std::cos(r)}), c.steering,
                1e-4f);
  }
  EXPECT_EQ(driving::OnScreenDriving::TiltSteering({0, 0, 0}), 0.0f) << "no reading";
  EXPECT_EQ(driving::OnScreenDriving::TiltSteering({NAN, 0, 9.8f}), 0.0f);
}

TEST_F(ParkingCityUiTest, BrakePressAndReleaseAreHeardFromEitherPedalStyle) {
  for (int sliders : {0, 1}) {
    SCOPED_TRACE(sliders);
    prefs().SetInt(state::keys::sliderPedalsON, sliders);
    Load(kCityName);
    engine.RunFrames(20);
    auto& driving = On<driving::OnScreenDriving>("DrivingControlsCanvas");
    int pressed = 0, released = 0;
    driving.onBrakePressed.Add([&pressed] { ++pressed; });
    driving.onBrakeReleased.Add([&released] { ++released; });
    const char* brake = sliders == 1 ? "BrakeSlider" : "BrakePedal";
    Script().TouchBegan(1, Centre(brake));
    engine.RunFrames(3);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 0);
    Script().TouchEnded(1);
    engine.RunFrames(2);
    EXPECT_EQ(released, 1);
    // Hidden with the brake down: the release is heard too.
    Script().TouchBegan(2, Centre(brake));
    engine.RunFrames(1);
    Show("DrivingControlsCanvas", false);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(released, 2);
    Script().TouchEnded(2);
    Show("DrivingControlsCanvas", true);
    engine.RunFrames(1);
  }
}

TEST_F(ParkingCityUiTest, GearLeverDrivesTheGearboxMarksAndBackUpView) {
  CarController& car = Controller();
  auto& lever = On<platform::ui::Scrollbar>("GearLever");
  auto& gears = On<driving::GearLever>("GearLever");
  const char* marks[] = {"TransmissionReverse",          "TransmissionPark",          "TransmissionDrive",
                         "TransmissionReverseDashboard", "TransmissionParkDashboard", "TransmissionDriveDashboard"};
  const auto lit = [&](int position) {
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Shown(marks[i]), i % 3 == position) << marks[i];
  };
  auto& camera = *engine.activeScene().FindIncludingInactive("BACKUPCamera")->GetComponent<platform::render::Camera>();
  // The lever alone, put back as authored (the city's lever follows the automatic box until taken,
  // tested below).
  gears.followAutomaticGearbox = false;
  lever.SetValueWithoutNotify(0.0f);
  gears.gearDirection = driving::GearLever::kReverse;
  for (const char* mark : marks) Show(mark, false);

  // Authored at Reverse, applied nothing: the automatic box drives, nothing lit, no back-up view.
  EXPECT_EQ(lever.value(), 0.0f);
  EXPECT_EQ(gears.backupCameraObj.get(), &camera.object());
  EXPECT_FALSE(car.semiAutomaticGear);
  EXPECT_FALSE(Shown("BackUpCameraView"));
  for (const char* mark : marks) EXPECT_FALSE(Shown(mark)) << mark;
  gears.ChangeGear();  // the same position again
  EXPECT_FALSE(car.semiAutomaticGear);

  // Park: neutral, semi-automatic, and no gear request (the gear stays what it was).
  car.GearChange(CarController::kReverseGear);
  Tap(Key::E);
  EXPECT_EQ(lever.value(), 0.5f);
  EXPECT_EQ(gears.gearDirection, driving::GearLever::kPark);
  EXPECT_TRUE(car.semiAutomaticGear);
  EXPECT_TRUE(car.neutralGear);
  EXPECT_EQ(car.currentGear(), CarController::kReverseGear);
  lit(1);
  EXPECT_FALSE(Shown("BackUpCameraView"));

  // Drive.
  Tap(Key::E);
  EXPECT_FALSE(car.neutralGear);
  EXPECT_EQ(car.currentGear(), CarController::kFirstGear);
  lit(2);
  Tap(Key::E);  // already at the end
  EXPECT_EQ(lever.value(), 1.0f);

  // Reverse, two steps down: the back-up camera draws into the picture.
  Tap(Key::Q);
  Tap(Key::Q);
  EXPECT_EQ(car.currentGear(), CarController::kReverseGear);
  EXPECT_FALSE(car.neutralGear);
  lit(0);
  EXPECT_TRUE(Shown("BackUpCameraView"));
  EXPECT_TRUE(camera.enabled() && camera.object().activeSelf());
  ASSERT_TRUE(camera.targetTexture);
  EXPECT_EQ(camera.targetTexture, On<platform::ui::Image>("BackUpCameraImage").renderTexture);
  // Semi-automatic reverse: the gas drives backwards.
  car.gasPedal = [] { return 0.8f; };
  engine.RunFrames(1);
  EXPECT_LT(On<platform::vehicle::VehicleBody>("Car").throttle, 0.0f);
  car.gasPedal = nullptr;

  // A drag to the top of the lever is Drive, and hides the view again.
  const platform::ui::UiRect rect = platform::ui::RectTransform::ScreenRectOf(lever.object());
  Script().TouchBegan(1, {rect.center().x, rect.max().y - 10.0f});
  engine.RunFrames(1);
  Script().TouchMoved(1, {rect.center().x, rect.min.y + 10.0f});
  engine.RunFrames(1);
  Script().TouchEnded(1);
  engine.RunFrames(1);
  EXPECT_EQ(gears.gearDirection, driving::GearLever::kDrive);
  EXPECT_FALSE(Shown("BackUpCameraView"));
  EXPECT_FALSE(camera.object().activeSelf());

  // Under the pause panel the keys leave the lever alone.
  Click("PauseButton");
  Tap(Key::Q);
  EXPECT_EQ(lever.value(), 1.0f);
  Click("PauseContinueButton");

  // Without an active car the lever changes nothing.
  Object("Car").SetActive(false);
  Tap(Key::Q);
  EXPECT_EQ(gears.gearDirection, driving::GearLever::kDrive);
  EXPECT_TRUE(Shown("TransmissionDrive"));
}

TEST_F(ParkingCityUiTest, UntilTakenTheLeverShowsTheAutomaticGearboxsGear) {
  CarController& car = Controller();
  auto& lever = On<platform::ui::Scrollbar>("GearLever");
  auto& gears = On<driving::GearLever>("GearLever");
  engine.RunFrames(1);
  // The automatic box holds the car until a pedal: the lever stands at P, lit, and nothing changed.
  ASSERT_EQ(car.gearLetter(), 'P');
  EXPECT_EQ(lever.value(), 0.5f);
  EXPECT_TRUE(Shown("TransmissionPark") && Shown("TransmissionParkDashboard"));
  EXPECT_FALSE(car.semiAutomaticGear);
  EXPECT_FALSE(car.neutralGear);

  // The automatic box in reverse: the lever follows to R and the back-up view shows.
  car.GearChange(CarController::kReverseGear);
  car.brakePedal = [] { return 1.0f; };
  engine.RunFrames(2);
  car.brakePedal = nullptr;
  engine.RunFrames(1);
  if (car.gearLetter() == 'R') {
    EXPECT_EQ(lever.value(), 0.0f);
    EXPECT_TRUE(Shown("TransmissionReverse"));
    EXPECT_TRUE(Shown("BackUpCameraView"));
    EXPECT_FALSE(car.semiAutomaticGear) << "following never takes the gearbox over";
  }

  // A move from what it shows takes the lever over: one step up from wherever it stands applies.
  const std::int32_t shown = gears.gearDirection;
  Tap(shown == driving::GearLever::kDrive ? Key::Q : Key::E);
  EXPECT_TRUE(car.semiAutomaticGear);
  EXPECT_NE(gears.gearDirection, shown);
  // Taken, the lever no longer follows the box.
  const float taken = lever.value();
  car.GearChange(CarController::kReverseGear);
  engine.RunFrames(2);
  EXPECT_EQ(lever.value(), taken);
}

TEST(GearLeverPosition, ValueToPosition) {
  const std::pair<float, int> cases[] = {{0.0f, 0}, {0.2f, 1}, {0.5f, 1}, {0.51f, 2}, {1.0f, 2}};
  for (const auto& [value, position] : cases) EXPECT_EQ(driving::GearLever::PositionOf(value), position) << value;
}

TEST(ParkingCityUiWithoutManagers, ButtonsSayWhatIsMissingAndDoNothing) {
  platform::Engine engine(testsupport::TestEngineConfig());
  engine.log().SetConsoleLevel(spdlog::level::err);
  platform::BackendOptions options;
  options.clips = testsupport::SharedClips();
  platform::Backends backends = platform::InstallBackends(engine, options);
  platform::LogCapture log(engine.log());
  {
    auto authoring = engine.activeScene().BeginAuthoring();
    content::BuildParkingCityUi(engine.activeScene(), {});
  }
  EXPECT_TRUE(log.Contains("GameManager"));
  EXPECT_TRUE(log.Contains("ResetCarManager"));
  engine.RunFrames(2);
  for (const char* button : {"PauseButton", "ResetButton", "HandbrakeButton"}) {
    SCOPED_TRACE(button);
    auto& script = backends.input->scripted();
    script.MoveMouse(platform::ui::RectTransform::ScreenRectOf(*engine.Find(button)).center());
    script.MouseDown();
    engine.RunFrames(1);
    script.MouseUp();
    engine.RunFrames(1);
  }
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_NE(engine.Find("DrivingControlsCanvas"), nullptr);
}

// ---- Pictures ---------------------------------------------------------------------------------

class ParkingCityUiPictures : public testsupport::PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    if (IsSkipped()) return;
    RegisterStandInCity(engine->scenes());
  }

  void Show(const char* name, bool shown) { engine->activeScene().FindIncludingInactive(name)->SetActive(shown); }
  // Share of the pixels inside the named object's rect that are near white (labels, symbols).
  float WhiteShare(const platform::render::Image& image, const char* name) {
    constexpr float kNearWhite = 215.0f / 255.0f;
    return testsupport::Share(image, RectOf(name),
                              [](glm::vec3 c) { return c.r > kNearWhite && c.g > kNearWhite && c.b > kNearWhite; });
  }
};

TEST_F(ParkingCityUiPictures, HudAndEveryPanelDraw) {
  engine->scenes().LoadScene(kCityName);
  engine->RunFrames(2);
  Show("FingerPointingIcon", true);
  const platform::render::Image hud = Shoot("parking_city_hud", 20);
  EXPECT_GT(WhiteShare(hud, "CrashText"), 0.03f) << "the crash counter's digits";
  EXPECT_GT(WhiteShare(hud, "ResetButton"), 0.03f);
  EXPECT_GT(WhiteShare(hud, "HandbrakePressedState"), 0.05f) << "the white handbrake symbol";

  // Driving: the wheel turned a little right and the handbrake on.
  engine->Find("HandbrakeButton")->GetComponent<platform::ui::Button>()->onClick.Invoke();
  const platform::ui::UiRect wheel = platform::ui::RectTransform::ScreenRectOf(*engine->Find("SteeringWheel"));
  auto& mouse = backends.input->scripted();
  mouse.MoveMouse(wheel.center() + glm::vec2(0.0f, -0.4f * wheel.size.y));
  mouse.MouseDown();
  engine->Frame(1.0f / 60.0f);
  backends.renderer->Present();
  mouse.MoveMouse(wheel.center() + 0.4f * wheel.size.y * glm::vec2(std::sin(0.6f), -std::cos(0.6f)));
  const platform::render::Image driving = Shoot("parking_city_hud_driving", 20);
  EXPECT_LT(WhiteShare(driving, "HandbrakePressedState"), 0.01f) << "the symbol turns red";
  mouse.MouseUp();
  engine->Frame(1.0f / 60.0f);
  backends.renderer->Present();

  struct Panel {
    const char* object;
    const char* picture;
    const char* whiteText;  // a white title or button label on the panel
  };
  const Panel panels[] = {{"LevelCompleteUI", "parking_city_level_complete", "LevelCompleteUITitle"},
                          {"GameOverUI", "parking_city_game_over", "GameOverUITitle"},
                          {"PausePanel", "parking_city_paused", "PausePanelTitle"},
                          {"AdBonusUI", "parking_city_ad_bonus", "AdBonusOkButton"}};
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.object);
    Show(p.object, true);
    const platform::render::Image shot = Shoot(p.picture, 3);
    EXPECT_GT(WhiteShare(shot, p.whiteText), 0.02f);
    Show(p.object, false);
  }
}

}  // namespace
