// The level select and the two small driving levels, headless as a player meets them: each scene
// builds with its objects, the practice district's bays are parked in order and the level completes,
// the toy town's gates count only in order and open the bay, the slider pedals drive the car, and
// next level and retry go by build index without ever reaching the test track.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/scenes/DrivingLevel.h"
#include "parking/GameManager.h"
#include "parking/ParkingCourse.h"
#include "parking/ParkingManager.h"
#include "parking/RayScript.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/GameFixture.h"

namespace {

using platform::SceneObject;

// Fixture for the level scenes. Its helpers look their objects up by name or tag on every call, so
// they follow whichever scene is loaded, but a reference kept from one of them belongs to the
// scene it came from.
class LevelsTest : public testsupport::GameTest {
 protected:
  // The car choice has to be in prefs before any scene loads, because the levels spawn the chosen
  // car. Tests here never set it again.
  LevelsTest() {
    engine.log().SetConsoleLevel(spdlog::level::err);
    prefs().SetInt("carSel", 1);
  }

  // A level with its car spawned, settled and the slider controls built.
  void StartLevel(std::string_view name) {
    // The 40 frames give the car time to spawn and settle before the checks. A failed ASSERT here
    // leaves only this helper, and the calling test carries on.
    Load(name);
    engine.RunFrames(40);
    ASSERT_NE(engine.FindWithTag(state::kPlayerCarTag), nullptr);
    ASSERT_NE(engine.Find("SliderPedalsCanvas"), nullptr);
  }
  parking::ParkingCourse& Course() {
    return *Object(std::string(state::kParkingManagerName)).GetComponent<parking::ParkingCourse>();
  }
  platform::vehicle::VehicleBody& Body() {
    return *engine.FindWithTag(state::kPlayerCarTag)->GetComponent<platform::vehicle::VehicleBody>();
  }
  parking::RayScript& Detector() { return *Object(std::string(state::kRayFLName)).GetComponent<parking::RayScript>(); }
  // The car put down facing `heading` at `positionWS` and left to settle.
  void PutCar(glm::vec3 positionWS, float heading) {
    // Only x and z of the position are used. The car is set 5 cm above height 0 and drops onto its
    // wheels, so this suits ground that is level at 0. The heading is in degrees about the
    // vertical axis, and the half second that follows also lets gates and the bay notice the car.
    Body().Teleport({positionWS.x, 0.05f, positionWS.z}, glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
    engine.RunFrames(30);
  }
  // Parks in the current bay as a player finishes: car in the bay, handbrake pressed.
  void ParkInBay() {
    // The position comes from the bay object and the heading from the current task, so the two
    // must agree. Call this only while the course has a task left: after the last one the task
    // number equals the size of the list and the index would run past its end.
    const glm::vec3 bay = Object(std::string(state::kParkingBayName)).transform().position();
    PutCar(bay, Course().tasks[static_cast<std::size_t>(Course().task)].heading);
    Click(std::string(state::kHandbrakeButtonName));
    engine.RunFrames(3);
  }
  int Money() { return prefs().GetInt(state::keys::MoneyAmount); }
  int ActiveIndex() { return engine.activeScene().buildIndex(); }
  parking::GameManager& Game() {
    return *Object(std::string(state::kGameManagerName)).GetComponent<parking::GameManager>();
  }
};

TEST_F(LevelsTest, EachSceneBuildsWithItsObjects) {
  struct Case {
    std::string_view scene;
    std::vector<std::string> objects;
  };
  const Case cases[] = {
      {state::kLevelSelectScene,
       {"FreeRoamPlayButton", "PracticePlayButton", "ToyTownPlayButton", "BackButton", "MoneyText", "RubiesText"}},
      {state::kLevel1Scene,
       {"ParkingBay", "ParkingMANAGER", "GameManager", "ObjectHolder", "HandbrakeButton", "GearSlider", "GasSlider",
        "BrakeSlider", "BrakeButton", "PauseButton", "ResetButton", "ObjectiveText"}},
      {state::kLevel2Scene, {"Checkpoint1", "GameManager", "GearSlider", "GasSlider", "HandbrakeButton"}},
  };
  // Each scene gets the same 40 frames as StartLevel, so objects that are built only after loading
  // are there to be found. A missing name is reported without stopping the rest.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene));
    Load(c.scene);
    engine.RunFrames(40);
    for (const std::string& name : c.objects) EXPECT_NE(engine.Find(name), nullptr) << name;
  }
  // The district's bays come in order; the toy town keeps its bay and later gates hidden.
  Load(state::kLevel1Scene);
  engine.RunFrames(40);
  EXPECT_EQ(Course().tasks.size(), 3u);
  EXPECT_EQ(Label(std::string(content::kObjectiveTextName)), "BAY 1 OF 3: NOSE IN");
  EXPECT_FALSE(Shown(content::kLevelEndPanelName));
  Load(state::kLevel2Scene);
  engine.RunFrames(40);
  EXPECT_FALSE(Shown(state::kParkingBayName));
  EXPECT_FALSE(Shown("Checkpoint2"));
  EXPECT_EQ(Label(std::string(content::kObjectiveTextName)), "CHECKPOINT 1 OF 4");
}

TEST_F(LevelsTest, PracticeDistrictBaysInOrderEachPaidThenTheLevelCompletes) {
  StartLevel(state::kLevel1Scene);
  // A copy of the list, so the expected places stay fixed while the course moves on.
  const std::vector<parking::ParkingPlace> tasks = Course().tasks;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    SCOPED_TRACE("bay " + std::to_string(i + 1));
    const glm::vec3 bay = Object(std::string(state::kParkingBayName)).transform().position();
    EXPECT_NEAR(glm::distance(bay, tasks[i].bayWS), 0.0f, 0.01f) << "the bay stands at this task";
    EXPECT_EQ(Label(std::string(content::kObjectiveTextName) + "Hint"), Course().taskHints.at(i))
        << "the line under the objective says where this bay is";
    // The reward is checked as a difference because the balance carries over from bay to bay.
    const int before = Money();
    ParkInBay();
    EXPECT_EQ(Money(), before + parking::RayScript::kParkingReward);
    // The task number moves on as soon as the bay is paid, before Continue is clicked. With three
    // bays it reads 1, 2 and then 3, which is when the course counts as complete.
    EXPECT_EQ(Course().task, static_cast<int>(i) + 1);
    // The last bay has no Continue step, since the level's end panel takes the place of the
    // PARKED! one.
    if (i + 1 < tasks.size()) {
      ASSERT_TRUE(Shown(state::kLevelCompletePanelName)) << "PARKED! after a bay";
      EXPECT_FALSE(Shown(content::kLevelEndPanelName));
      Click("LevelCompleteContinueButton");
      EXPECT_FALSE(Detector().allWheel) << "continue re-arms the detector";
      EXPECT_TRUE(Shown(state::kParkingBayName));
      // Play again after a game over draws a place for the bay: it stays on this task.
      Object(std::string(state::kParkingManagerName)).GetComponent<parking::ParkingManager>()->CrashForPrefab();
      // The course already counts the next task here, hence i + 1: after the first bay, i is 0 and
      // the bay must stand at tasks[1].
      EXPECT_NEAR(glm::distance(Object(std::string(state::kParkingBayName)).transform().position(), tasks[i + 1].bayWS),
                  0.0f, 0.01f);
    }
  }
  EXPECT_TRUE(Course().complete());
  EXPECT_EQ(Label(std::string(content::kObjectiveTextName) + "Hint"), "");
  EXPECT_TRUE(Shown(content::kLevelEndPanelName));
  EXPECT_FALSE(Shown(state::kLevelCompletePanelName)) << "the level's end in place of PARKED!";
  EXPECT_FALSE(Shown(state::kParkingBayName));
  EXPECT_FALSE(Shown("SliderPedalsCanvas"));
  // Parking again where the last bay was pays nothing more.
  const int paid = Money();
  // The car still stands where it parked, so half a second more would show a second payment if the
  // detector went on counting.
  engine.RunFrames(30);
  EXPECT_EQ(Money(), paid);

  Click("NextLevelButton");
  engine.RunFrames(2);
  EXPECT_EQ(engine.activeScene().name(), state::kLevel2Scene);
}

TEST_F(LevelsTest, ToyTownGatesCountOnlyInOrderThenTheBayOpensAndCompletesTheLevel) {
  StartLevel(state::kLevel2Scene);
  parking::ParkingCourse& course = Course();
  // Looks the gate up at the moment of the call. Later gates are hidden until their turn, so ask
  // for gate n only once the ones before it are passed.
  const auto gate = [&](int n) { return Object("Checkpoint" + std::to_string(n)).transform().position(); };
  // The third gate is still hidden at the start, so its place has to come from a search that
  // includes inactive objects.
  const glm::vec3 third = engine.activeScene().FindIncludingInactive("Checkpoint3")->transform().position();
  // Through the third gate first: it is not the next, nothing counts.
  PutCar(third, 180.0f);
  EXPECT_EQ(course.checkpoint, 0);
  // Reports a gate to the course directly, without the car, so the order rule is tested in the
  // course itself and not just through the gate being hidden.
  course.CheckpointReached(2);
  EXPECT_EQ(course.checkpoint, 0) << "out of order";
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("gate " + std::to_string(n));
    // Checked before each gate, the fourth included, so the bay cannot open until the whole lap is
    // done.
    EXPECT_FALSE(Shown(state::kParkingBayName));
    PutCar(gate(n), 0.0f);
    // The count is of gates passed, so gate 1 leaves it at 1 and gate 4 at 4, and each gate hides
    // once it has counted.
    EXPECT_EQ(course.checkpoint, n);
    EXPECT_FALSE(Shown("Checkpoint" + std::to_string(n)));
  }
  EXPECT_TRUE(course.lapDone());
  EXPECT_TRUE(Shown(state::kParkingBayName));
  EXPECT_EQ(Label(std::string(content::kObjectiveTextName)), "BAY 1 OF 1: PARK IN THE CAR PARK");

  const int before = Money();
  ParkInBay();
  EXPECT_EQ(Money(), before + parking::RayScript::kParkingReward);
  EXPECT_TRUE(Shown(content::kLevelEndPanelName));
  EXPECT_NE(engine.Find("LevelEndRetryButton"), nullptr);
  Click("LevelEndMenuButton");
  engine.RunFrames(2);
  EXPECT_EQ(engine.activeScene().name(), state::kMainMenuScene);
}

TEST_F(LevelsTest, TheSliderPedalsDriveTheCarBothWays) {
  StartLevel(state::kLevel1Scene);
  auto slider = [&](const char* name) -> platform::ui::Slider& {
    return *Object(name).GetComponent<platform::ui::Slider>();
  };
  const glm::vec3 start = engine.FindWithTag(state::kPlayerCarTag)->transform().position();
  slider("GasSlider").SetValue(950.0f);
  engine.RunFrames(90);
  // Gas goes to zero before the brake is applied, and the brake to zero before the gear changes
  // below, so each pedal is tested alone and a held brake cannot keep the car from reversing.
  slider("GasSlider").SetValue(0.0f);
  slider("BrakeSlider").SetValue(1000.0f);
  engine.RunFrames(90);
  slider("BrakeSlider").SetValue(0.0f);
  const glm::vec3 forward = engine.FindWithTag(state::kPlayerCarTag)->transform().position();
  EXPECT_GT(forward.z - start.z, 3.0f) << "gear 1: gas drives forward (+z)";
  EXPECT_LT(Body().speedKmh(), 1.0f) << "the brake slider stops it";

  slider("GearSlider").SetValue(-1.0f);
  slider("GasSlider").SetValue(950.0f);
  engine.RunFrames(90);
  // Measured from where the brake stopped the car, not from the start, so z has to fall by more
  // than a metre from that point.
  EXPECT_LT(engine.FindWithTag(state::kPlayerCarTag)->transform().position().z, forward.z - 1.0f)
      << "gear -1: gas reverses";
}

TEST_F(LevelsTest, TheKeysMoveTheSlidersAndTheDialShowsTheirGear) {
  StartLevel(state::kLevel2Scene);
  // Finds the slider afresh and reads its value, so each check sees what the keys have just done
  // to it.
  auto value = [&](const char* name) { return Object(name).GetComponent<platform::ui::Slider>()->value(); };
  auto& keys = backends.input->scripted();
  EXPECT_EQ(Label("GearLetter"), "D") << "the gear slider's, not the controller's Park";
  keys.KeyDown(platform::input::Key::W);
  engine.RunFrames(60);
  EXPECT_FLOAT_EQ(value("GasSlider"), 1000.0f);
  EXPECT_GT(Body().forwardSpeedKmh(), 5.0f);
  keys.KeyUp(platform::input::Key::W);
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(value("GasSlider"), 0.0f) << "let go, it springs back";
  keys.KeyDown(platform::input::Key::S);
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(value("BrakeSlider"), 1000.0f);
  keys.KeyUp(platform::input::Key::S);
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(value("BrakeSlider"), 0.0f);

  // Q selects reverse and E forward. The slider's value and the letter are checked together, -1
  // with R and 1 with D, because the dial has to follow the slider.
  keys.KeyDown(platform::input::Key::Q);
  engine.RunFrames(2);
  keys.KeyUp(platform::input::Key::Q);
  EXPECT_FLOAT_EQ(value("GearSlider"), -1.0f);
  EXPECT_EQ(Label("GearLetter"), "R");
  keys.KeyDown(platform::input::Key::E);
  engine.RunFrames(2);
  keys.KeyUp(platform::input::Key::E);
  EXPECT_FLOAT_EQ(value("GearSlider"), 1.0f);
  EXPECT_EQ(Label("GearLetter"), "D");
}

TEST_F(LevelsTest, NextLevelAndRetryGoByBuildIndexAndNeverReachTheTestTrack) {
  struct Case {
    std::string_view from;
    bool next;  // LoadNextLevel, else Retry
    int opens;
  };
  const Case cases[] = {
      {state::kLevel1Scene, true, state::kLevel2Index},
      {state::kLevel2Scene, true, state::kParkingCityIndex},
      {state::kLevel1Scene, false, state::kLevel1Index},
      {state::kLevel2Scene, false, state::kLevel2Index},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.next ? " next" : " retry"));
    Load(c.from);
    engine.RunFrames(5);
    // Calls the manager directly, so the build index rule is tested apart from the buttons and
    // panels.
    c.next ? Game().LoadNextLevel() : Game().Retry();
    engine.RunFrames(2);
    EXPECT_EQ(ActiveIndex(), c.opens);
  }
  // The test track stands apart: no game scene's next level is its index, and from the last game
  // scene there is no next level at all.
  int last = 0;
  for (const platform::SceneEntry& entry : content::SceneTable()) {
    if (entry.name == state::kTestTrackScene) continue;
    // The next level is the one at build index + 1, so a scene numbered just below the test track
    // would lead into it.
    EXPECT_NE(entry.buildIndex + 1, state::kTestTrackIndex) << entry.name;
    last = std::max(last, entry.buildIndex);
  }
  EXPECT_GE(last, state::kTutorialIndex - 1);
  // Leaves a gap after the tutorial as well: if the tutorial were 8, the test track would have to
  // be 10 or higher, so that 8 + 1 finds nothing.
  EXPECT_GT(state::kTestTrackIndex, state::kTutorialIndex + 1);
  ASSERT_TRUE(engine.scenes().LoadScene(last));
  engine.RunFrames(2);
  ASSERT_EQ(ActiveIndex(), last);
  // A manager on an object of its own, so the check does not depend on the last scene having one.
  auto& manager = engine.activeScene().CreateObject("NextLevelProbe").AddComponent<parking::GameManager>();
  manager.LoadNextLevel();
  engine.RunFrames(2);
  EXPECT_EQ(ActiveIndex(), last) << "nothing past the last game scene";
  EXPECT_NE(engine.activeScene().name(), state::kTestTrackScene);
  Load(state::kTestTrackScene);  // still opened by name
}

TEST_F(LevelsTest, LevelSelectPlayButtonsOpenTheirScenesAndBackReturns) {
  struct Case {
    const char* button;
    std::string_view opens;
  };
  const Case cases[] = {{"PracticePlayButton", state::kLevel1Scene},
                        {"ToyTownPlayButton", state::kLevel2Scene},
                        {"BackButton", state::kMainMenuScene},
                        {"FreeRoamPlayButton", state::kParkingCityScene}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Every click leaves the level select, so it is loaded again for each button.
    Load(state::kLevelSelectScene);
    Click(c.button);
    // Waits for the scene's name instead of a fixed number of frames, since the buttons need not
    // open their scenes at once. It gives up after 900 frames, 15 seconds, and prints the scene
    // that was active.
    ASSERT_TRUE(engine.RunUntil([&] { return engine.activeScene().name() == c.opens; }, 900))
        << engine.activeScene().name();
  }
}

}  // namespace
