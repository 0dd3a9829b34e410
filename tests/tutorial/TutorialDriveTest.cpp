// The tutorial as a first-time player meets it, headless through real physics: the engine started with
// the START button, the gear lever dragged up to D, the gas pressed, the drive along the streets into
// the tutorial's bay, the handbrake, and the reward and the panel that says so.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes/TutorialScene.h"
#include "driving/OnScreenDriving.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/CityFixture.h"
#include "tutorial/ParkingManagerTutorial.h"
#include "tutorial/RayFLTutorial.h"
#include "tutorial/TutorialUIManager.h"

namespace {

using testsupport::GroundPose;

constexpr int kTutorialPlace = 77;

// The tutorial's bay manager carries its place itself; it must stay the city's place of the same
// number, or the bay stands off its lot.
TEST(TutorialBay, StandsAtTheCitysPlace) {
  const content::city::Place& place = content::city::Places()[kTutorialPlace - 1];
  EXPECT_EQ(place.bayWS, tutorial::ParkingManagerTutorial::kBayWS);
  EXPECT_EQ(glm::vec3(place.xAngle, 0.0f, place.heading), tutorial::ParkingManagerTutorial::kBayEulerDegrees);
  EXPECT_EQ(place.targetWS, tutorial::ParkingManagerTutorial::kTargetWS);
}

class TutorialDrive : public testsupport::CityTest {
 protected:
  void StartTutorial() {
    Load(state::kTutorialScene);
    engine.RunFrames(80);
    car = engine.FindWithTag(state::kPlayerCarTag);
    ASSERT_NE(car, nullptr);
    steps = Object("TutorialUIManager").GetComponent<tutorial::TutorialUIManager>();
    ASSERT_NE(steps, nullptr);
  }
  void AttachBot() {
    bot = &engine.activeScene().CreateObject("DrivingBot").AddComponent<testsupport::DrivingBot>();
    bot->Attach(*car);
    engine.RunFrames(1);
  }
  std::string PanelsShown() {
    std::string out;
    for (const char* name :
         {"StartTheEngineStep", "DragTheGearSliderStep", "PressTheGasStep", "DriveStep", "PressTheHandbrakeStep"})
      out += Shown(name) ? '1' : '0';
    return out;
  }

  tutorial::TutorialUIManager* steps = nullptr;
};

TEST_F(TutorialDrive, ThroughTheStepsIntoTheBayAndPaidFiveThousandAndFiveRubies) {
  prefs().SetInt(state::keys::MoneyAmount, 100);
  prefs().SetInt(state::keys::RubiesAmount, 2);
  prefs().SetInt(state::keys::carSel, 3);
  prefs().SetInt(state::keys::sliderPedalsON,
                 1);  // as the first start leaves it  // the garage's choice: the tutorial drives its own car
  StartTutorial();
  EXPECT_EQ(engine.FindAllWithTag(state::kPlayerCarTag).size(), 1u);
  EXPECT_EQ(steps->stepInt, 1);
  EXPECT_EQ(PanelsShown(), "10000");
  EXPECT_TRUE(Shown("FingerIconStartEngine"));

  // The car and the bay's light column are in the first view.
  auto* eye = Object("MainCamera").GetComponent<platform::render::Camera>();
  ASSERT_NE(eye, nullptr);
  const glm::mat4 viewToClip = eye->ProjectionMatrix(16.0f / 9.0f) * eye->ViewMatrix();
  const glm::vec3 bayWS = Object(std::string(state::kParkingBayName)).transform().position();
  for (const glm::vec3& p : {car->transform().position(), bayWS + glm::vec3(0.0f, 20.0f, 0.0f)}) {
    const glm::vec4 clip = viewToClip * glm::vec4(p, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    EXPECT_TRUE(clip.w > 0.0f && std::abs(ndc.x) < 1.0f && std::abs(ndc.y) < 1.0f)
        << "at " << ndc.x << ", " << ndc.y << " (w " << clip.w << ")";
  }

  // The engine is off: the gas does nothing yet.
  AttachBot();
  const glm::vec3 startWS = car->transform().position();
  bot->gas = 1.0f;
  engine.RunFrames(90);
  bot->Release();
  EXPECT_LT(glm::distance(car->transform().position(), startWS), 0.3f);

  Click("EngineStartButton");
  EXPECT_EQ(steps->stepInt, 2);
  EXPECT_FALSE(Shown("EngineStartButton"));
  EXPECT_EQ(PanelsShown(), "01000");

  // The gas before the gear lever: still step 2.
  Drag("GasSlider", {0.5f, 0.9f}, {0.5f, 0.2f});
  EXPECT_EQ(steps->stepInt, 2);
  Drag("GearLever", {0.5f, 0.85f}, {0.5f, 0.1f});
  EXPECT_EQ(steps->stepInt, 3);
  EXPECT_TRUE(Shown("PressTheGasHint"));
  EXPECT_TRUE(Shown("PressTheGasPulse"));
  Drag("GasSlider", {0.5f, 0.9f}, {0.5f, 0.6f});
  EXPECT_EQ(steps->stepInt, 4);
  EXPECT_EQ(PanelsShown(), "00010");

  AttachBot();  // the controls found the car; the bot's hands take over from here
  bot->Follow(testsupport::IntoBay(Layout(), CarPose(), kTutorialPlace), 12.0f);
  ASSERT_TRUE(DriveUntilDone(90.0f)) << Where();
  engine.RunFrames(40);

  auto* detector = car->FindChild("RayFL")->GetComponent<tutorial::RayFLTutorial>();
  ASSERT_NE(detector, nullptr);
  ASSERT_EQ(steps->stepInt, 5) << "four wheels in: FL " << detector->xFL << " FR " << detector->xFR << " RL "
                               << detector->xRL << " RR " << detector->xRR << "; " << Where();
  EXPECT_EQ(PanelsShown(), "00001");
  EXPECT_TRUE(Shown(std::string(state::kFingerPointingIconName)));

  platform::LogCapture log(engine.log());
  Click(std::string(state::kHandbrakeButtonName));
  engine.RunFrames(2);
  EXPECT_EQ(log.Count("xFL&&xFR&&xRL&xRR.1!"), 1u);
  EXPECT_TRUE(Shown("TutorialCompleteUI"));
  EXPECT_EQ(PanelsShown(), "00000");
  EXPECT_FALSE(Shown(std::string(state::kDrivingControlsCanvasName)));
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 5100);
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 7) << "the tutorial pays 5 rubies, a free-roam bay 1";
  EXPECT_EQ(Label("TutorialCompleteRewardRubies"), "+5 <sprite=1>");

  Click("TutorialMainMenuButton");
  EXPECT_TRUE(engine.RunUntil([&] { return engine.activeScene().name() == state::kMainMenuScene; }, 600));
}

TEST_F(TutorialDrive, PushButtonPedalsMoveTheStepsOnToo) {
  prefs().SetInt(state::keys::sliderPedalsON, 0);
  StartTutorial();
  auto holdGas = [&] {
    auto& script = backends.input->scripted();
    script.MoveMouse(platform::ui::RectTransform::ScreenRectOf(Object("GasPedal")).center());
    script.MouseDown();
    engine.RunFrames(20);
    script.MouseUp();
    engine.RunFrames(1);
  };
  Click("EngineStartButton");
  holdGas();
  EXPECT_EQ(steps->stepInt, 2) << "the gas before the gear lever";
  Drag("GearLever", {0.5f, 0.85f}, {0.5f, 0.1f});
  EXPECT_EQ(steps->stepInt, 3);
  holdGas();
  EXPECT_EQ(steps->stepInt, 4);
  EXPECT_EQ(PanelsShown(), "00010");
}

}  // namespace
