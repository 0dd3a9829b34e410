/*
 * Builds small driving scenes in code and checks what the manager's actions do to the clock, the
 * panels, the minimap camera, the sounds and the active scene. A test usually goes through Drive,
 * which loads a scene by name and runs out the manager's start-up wait, then calls the manager's
 * methods the way buttons would. A requested scene change shows only after a frame has run, so
 * frames stand between such a call and its check. The manager dies with its scene, so a test that
 * changes scenes fetches it again.
 */
#include <gtest/gtest.h>

#include <string>

#include "driving/PanAndZoom.h"
#include "parking/GameManager.h"
#include "parking/PauseMenuButtonScript.h"
#include "parking/RayScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"
#include "support/SharedClips.h"

namespace {

using platform::LogCapture;
using platform::Ref;
using platform::Scene;
using platform::SceneObject;

// A driving scene's run-flow objects: the panels, the controls, the minimap camera and the detector.
void BuildDrivingScene(Scene& s, bool withMinimap) {
  auto& controls = s.CreateObject("DrivingControlsCanvas");
  controls.SetActive(false);  // the manager shows it when it starts
  auto& paused = s.CreateObject("PausePanel");
  paused.SetActive(false);
  auto& complete = s.CreateObject("LevelCompleteUI");
  complete.SetActive(false);
  auto& adBonus = s.CreateObject("AdBonusUI");
  if (withMinimap) {
    auto& minimap = s.CreateObject("MINIMAPCamera");
    // The pause test expects exactly this position and the size below to be stored and later put
    // back.
    minimap.transform().SetPosition({10, 300, -20});
    auto& camera = minimap.AddComponent<platform::render::Camera>();
    camera.projection = platform::render::Camera::Projection::Orthographic;
    camera.orthographicSize = 120.0f;
    minimap.AddComponent<driving::PanAndZoom>();
  }
  s.CreateObject("RayFL").AddComponent<parking::RayScript>();
  auto& gm = s.CreateObject("GameManager").AddComponent<parking::GameManager>();
  // Only these four references are wired by hand. The minimap camera and the detector are left for
  // the manager to find, so the object names above matter.
  gm.parkingCompleteUI = complete;
  gm.drivingControlsCanvas = controls;
  gm.gamePausedUI = paused;
  gm.adBonusUI = adBonus;
}

// Registers scenes with build indexes 0 to 6 and no gap, because LoadNextLevel steps by index.
// Only 4 and 6 get driving content, and 6 is the last.
class GameManagerTest : public testsupport::EngineTest {
 protected:
  GameManagerTest() {
    engine.log().SetConsoleLevel(spdlog::level::err);
    auto none = [](platform::SceneStages&) {};
    auto drive = [](bool minimap) {
      // The flag is captured by value in both lambdas, since the stage runs when the scene loads,
      // after the constructor's locals are gone.
      return [minimap](platform::SceneStages& stages) {
        stages.Add([minimap](Scene& s) { BuildDrivingScene(s, minimap); });
      };
    };
    engine.scenes().Register({"MainMenu", 0, none});
    engine.scenes().Register({"CarSelector", 1, none});
    engine.scenes().Register({"LevelSelect", 2, none});
    engine.scenes().Register({"SettingsMenu", 3, none});
    engine.scenes().Register({"The City - Simple Scene", 4, drive(false)});
    engine.scenes().Register({"Cartoon_SportCar_B01_exemple 1", 5, none});
    engine.scenes().Register({"ParkingCity", 6, drive(true)});
  }

  // The ASSERT macros return from the function they stand in, so this helper has to be void.
  void Load(const std::string& name) {
    ASSERT_TRUE(engine.scenes().LoadScene(name));
    engine.RunFrames(2);
    ASSERT_EQ(engine.activeScene().name(), name);
  }
  // The driving scene with every start-up wait over (the manager looks around after 1 s).
  parking::GameManager& Drive(const std::string& name = "ParkingCity") {
    Load(name);
    // At 60 frames a second 70 frames are about 1.17 s, just past the 1 s wait.
    engine.RunFrames(70);
    return *engine.activeScene().FindComponent<parking::GameManager>();
  }
  // Panels are looked up while hidden, so the search has to include inactive objects.
  SceneObject& Object(const char* name) { return *engine.activeScene().FindIncludingInactive(name); }
  float TimeScale() { return engine.time().timeScale(); }
};

TEST_F(GameManagerTest, PauseFreezesTheGameAndContinuePutsTheMinimapBack) {
  auto& gm = Drive();
  ASSERT_TRUE(gm.minimapCamera);
  SceneObject& minimap = Object("MINIMAPCamera");
  auto& camera = *minimap.GetComponent<platform::render::Camera>();
  auto& pz = *minimap.GetComponent<driving::PanAndZoom>();
  EXPECT_TRUE(Object("DrivingControlsCanvas").activeSelf());

  // Something on a game-time wait, due in half a second.
  bool due = false;
  gm.StartSequence(platform::TimedSequence().WaitSeconds(0.5).Then([&] { due = true; }));

  // Pausing and continuing each take two calls, the second for the minimap. PauseMenu2 has to run
  // before the map is moved, because it stores the position and size that Continue2 restores.
  gm.PauseMenu();
  gm.PauseMenu2();
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(Object("PausePanel").activeSelf());
  EXPECT_FALSE(Object("DrivingControlsCanvas").activeSelf());
  EXPECT_TRUE(pz.allowedToMovePZ && pz.controlCamera && pz.cameraControlEnabled && pz.EnablePan);
  EXPECT_EQ(gm.newTransformer, glm::vec3(10, 300, -20));
  EXPECT_EQ(gm.newOrtographicSize, 120.0f);

  // The player looks around the map while the game stands still.
  minimap.transform().SetPosition({-400, 300, 90});
  camera.orthographicSize = 40.0f;
  // 120 frames are 2 s of real time, four times the wait, so only a stopped game clock keeps the
  // sequence from firing.
  engine.RunFrames(120);
  EXPECT_FALSE(due) << "timed waits hold while paused";

  gm.Continue();
  gm.Continue2();
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(Object("PausePanel").activeSelf());
  EXPECT_TRUE(Object("DrivingControlsCanvas").activeSelf());
  EXPECT_EQ(minimap.transform().position(), glm::vec3(10, 300, -20));
  EXPECT_EQ(camera.orthographicSize, 120.0f);
  // One flag left true fails this line, so the player can't go on panning the map while driving.
  EXPECT_FALSE(pz.allowedToMovePZ || pz.controlCamera || pz.cameraControlEnabled || pz.EnablePan);
  // 40 frames are about 0.67 s, enough for the 0.5 s wait that made no progress during the pause.
  engine.RunFrames(40);
  EXPECT_TRUE(due);
}

TEST_F(GameManagerTest, ThePauseHoldsTheSoundsUntilContinueOrTheSceneGoes) {
  auto& audio = platform::audio::AudioSystem::Install(engine, false, testsupport::SharedClips());
  auto& gm = Drive();
  gm.PauseMenu();
  EXPECT_TRUE(audio.paused());
  gm.Continue();
  EXPECT_FALSE(audio.paused());
  gm.PauseMenu();
  // The audio system outlives the manager, so the manager has to let go of its hold when it is
  // destroyed without a Continue.
  engine.activeScene().Destroy(gm.object());  // home or retry from the pause panel
  engine.RunFrames(1);
  EXPECT_FALSE(audio.paused()) << "the next scene is not silent";
}

TEST_F(GameManagerTest, PauseButtonPausesThroughTheManager) {
  auto& gm = Drive();
  auto& button = engine.activeScene().CreateObject("PauseButton").AddComponent<parking::PauseMenuButtonScript>();
  button.gameManager = gm.object();
  button.PauseMenuButton();
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(Object("PausePanel").activeSelf());
}

TEST_F(GameManagerTest, RetryAndExitLeaveThePauseWithTheClockRunning) {
  auto& gm = Drive();
  // A Ref turns false once its component is destroyed. The scene name alone could not tell a
  // reload from no change at all.
  Ref<parking::GameManager> before = gm;
  gm.PauseMenu();
  gm.Retry();
  // Checked before the next frame: Retry itself restores the time scale, which belongs to the
  // engine and would otherwise freeze the new scene.
  EXPECT_EQ(TimeScale(), 1.0f);
  engine.RunFrames(1);
  EXPECT_EQ(engine.activeScene().name(), "ParkingCity");
  EXPECT_FALSE(before) << "a fresh start of the same scene";

  auto& again = Drive();
  again.PauseMenu();
  again.ExitGame();
  EXPECT_EQ(TimeScale(), 1.0f);
  engine.RunFrames(1);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

TEST_F(GameManagerTest, NextLevelByBuildIndexAndNoneAfterTheLast) {
  auto& gm = Drive("The City - Simple Scene");
  // Build index 4 leads to 5.
  gm.LoadNextLevel();
  engine.RunFrames(1);
  EXPECT_EQ(engine.activeScene().name(), "Cartoon_SportCar_B01_exemple 1");

  auto& last = Drive();
  // Capturing starts after the start-up frames, so only what LoadNextLevel says is counted. It
  // stands at index 6, and 7 is not registered.
  LogCapture capture(engine.log());
  last.LoadNextLevel();
  engine.RunFrames(2);
  EXPECT_EQ(engine.activeScene().name(), "ParkingCity") << "nothing after the last build index";
  EXPECT_EQ(capture.Lines().size(), 1u) << "one line says so";
}

TEST_F(GameManagerTest, MenuButtonsLoadTheirScenes) {
  using Op = void (parking::GameManager::*)();
  const std::pair<Op, const char*> cases[] = {
      {&parking::GameManager::PlayGame, "LevelSelect"},
      {&parking::GameManager::LoadCarSelector, "CarSelector"},
      {&parking::GameManager::LoadSettingsMenu, "SettingsMenu"},
      {&parking::GameManager::LoadLevel1, "The City - Simple Scene"},
      {&parking::GameManager::LoadLevel2, "Cartoon_SportCar_B01_exemple 1"},
      {&parking::GameManager::ExitGame, "MainMenu"},
  };
  for (const auto& [op, scene] : cases) {
    SCOPED_TRACE(scene);
    // Each case starts from a fresh load, as the one before has left the scene. Only two frames
    // have run here, so these actions must work before the manager's 1 s look-around.
    Load("ParkingCity");
    (*engine.activeScene().FindComponent<parking::GameManager>().*op)();
    engine.RunFrames(1);
    EXPECT_EQ(engine.activeScene().name(), scene);
  }
}

TEST_F(GameManagerTest, LevelCompletePanelAndSmallActions) {
  auto& gm = Drive();
  auto& detector = *Object("RayFL").GetComponent<parking::RayScript>();
  SceneObject& complete = Object("LevelCompleteUI");
  SceneObject& controls = Object("DrivingControlsCanvas");
  LogCapture capture(engine.log());

  gm.parkingComplete();
  // Hidden by hand, so that finding the controls active further down proves the continue step
  // showed them.
  controls.SetActive(false);
  EXPECT_TRUE(complete.activeSelf());
  // The continue button of the level-complete panel.
  detector.isHitter();
  detector.isHitterRR();
  // Together with the two wheels above, this puts the detector in a completed state for the reset
  // to undo.
  detector.b = 1;
  detector.allWheelResponse();
  gm.parkingCompleteUIdeactivate();
  gm.parkingCompleteUICONTINUE();
  gm.allWheelFalse();
  EXPECT_FALSE(complete.activeSelf());
  EXPECT_TRUE(controls.activeSelf());
  EXPECT_FALSE(detector.allWheel);
  EXPECT_EQ(detector.b, 0);
  // Wheel values are 0 or 1, so the sum is zero only when both were cleared.
  EXPECT_EQ(detector.xFL + detector.xRR, 0.0f);
  EXPECT_EQ(capture.Count("allwheelFALSEEE"), 1u);

  detector.isHitterFR();
  gm.ResetEverything();
  EXPECT_FALSE(detector.isHitDebugFR || detector.setterFR);
  // ResetEverything clears the two flags but leaves the wheel value, unlike allWheelFalse above.
  EXPECT_EQ(detector.xFR, 1.0f);

  gm.DisableAdBonusUI();
  EXPECT_FALSE(Object("AdBonusUI").activeSelf());
  gm.RateTheGame();
  EXPECT_EQ(capture.Count("Rate the game!"), 1u);
  gm.QuitGame();
  // Quitting only raises a request on the engine, so the test can carry on after it.
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(capture.Count("Quit!"), 1u);
}

TEST_F(GameManagerTest, WithoutAMinimapTheMinimapCompanionsOnlySaySo) {
  auto& gm = Drive("The City - Simple Scene");
  LogCapture capture(engine.log());
  gm.PauseMenu();
  gm.PauseMenu2();
  gm.Continue();
  gm.Continue2();
  EXPECT_EQ(TimeScale(), 1.0f);
  // One line for each of the two minimap calls; the plain pause and continue work without a map
  // and log nothing.
  EXPECT_EQ(capture.Lines().size(), 2u);
}

}  // namespace
