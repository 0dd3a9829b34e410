// The tutorial drawn, one picture a step and one of the finished task: the START button with its
// finger, the finger on the gear lever, the gas hints, the drive, the handbrake step with the car in
// the bay, and the panel that pays. Saved under pictures/ for people to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/SavedKeys.h"
#include "support/PictureFixture.h"
#include "tutorial/TutorialUIManager.h"

namespace {

using testsupport::Share;

bool Red(glm::vec3 c) { return c.r > 0.7f && c.g < 0.4f && c.b < 0.4f; }
bool Green(glm::vec3 c) { return c.g > 0.55f && c.r < 0.5f && c.b < 0.55f; }
bool Yellow(glm::vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.35f; }

class TutorialPictures : public testsupport::PictureTest {
 protected:
  void Start() {
    engine->prefs().SetInt(state::keys::sliderPedalsON, 1);
    engine->scenes().LoadScene(state::kTutorialScene);
    engine->scenes().ProcessLoads();
    Shoot("tutorial_loading", 60);  // the car is found and the view settles behind it
    steps = Named("TutorialUIManager").GetComponent<tutorial::TutorialUIManager>();
  }
  // Stands the car still in the middle of the bay, along it.
  void ParkInTheBay() {
    platform::SceneObject& bay = Named(state::kParkingBayName);
    const glm::vec3 along = bay.transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    const float heading = std::atan2(along.x, along.z);
    platform::SceneObject* car = engine->FindWithTag(state::kPlayerCarTag);
    ASSERT_NE(car, nullptr);
    car->GetComponent<platform::vehicle::VehicleBody>()->Teleport(
        bay.transform().position() + glm::vec3(0.0f, 0.05f, 0.0f), glm::quat(glm::vec3(0.0f, heading, 0.0f)));
  }

  tutorial::TutorialUIManager* steps = nullptr;
};

TEST_F(TutorialPictures, EachStepAndTheFinishedTask) {
  Start();
  const auto step1 = Shoot("tutorial_step_1", 20);
  EXPECT_EQ(steps->stepInt, 1);
  EXPECT_GT(Share(step1, RectOf("EngineStartButton"), Red), 0.2f) << "the red START button";
  EXPECT_GT(Share(step1, RectOf("FingerIconStartEngine"), Yellow), 0.1f) << "the finger on it";
  EXPECT_GT(Share(step1, RectOf("StartTheEngineStep"), testsupport::White), 0.03f) << "the instruction's text";

  Named("EngineStartButton").GetComponent<platform::ui::Button>()->onClick.Invoke();
  const auto step2 = Shoot("tutorial_step_2", 20);
  EXPECT_EQ(steps->stepInt, 2);
  EXPECT_GT(Share(step2, RectOf("FingerIconDragTheSliderGear"), Yellow), 0.1f);

  Named("GearLever").GetComponent<platform::ui::Scrollbar>()->SetValue(1.0f);
  const auto step3 = Shoot("tutorial_step_3", 20);
  EXPECT_EQ(steps->stepInt, 3);
  EXPECT_GT(Share(step3, RectOf("PressTheGasHint"), Yellow), 0.1f);
  EXPECT_GT(Share(step3, RectOf("PressTheGasPulse"), Green), Share(step2, RectOf("PressTheGasPulse"), Green))
      << "the pedal glows green";

  auto* gas = Named("GasSlider").GetComponent<platform::ui::Slider>();
  gas->SetValue(300.0f);
  const auto step4 = Shoot("tutorial_step_4", 30);
  gas->SetValue(0.0f);
  EXPECT_EQ(steps->stepInt, 4);
  EXPECT_GT(Share(step4, RectOf("DriveStep"), testsupport::White), 0.03f);

  ParkInTheBay();
  const auto step5 = Shoot("tutorial_step_5", 60);
  EXPECT_EQ(steps->stepInt, 5);
  EXPECT_GT(Share(step5, RectOf(std::string(state::kFingerPointingIconName).c_str()), Yellow), 0.1f)
      << "the finger on the handbrake";

  Named(state::kHandbrakeButtonName).GetComponent<platform::ui::Button>()->onClick.Invoke();
  const auto done = Shoot("tutorial_complete", 40);
  ASSERT_NE(engine->Find("TutorialCompleteUI"), nullptr);
  EXPECT_GT(Share(done, RectOf("TutorialCompleteRewardRubies"), Red), 0.02f) << "the ruby";
  EXPECT_GT(Share(done, RectOf("TutorialMainMenuButton"), testsupport::White), 0.03f) << "the button's label";
}

}  // namespace
