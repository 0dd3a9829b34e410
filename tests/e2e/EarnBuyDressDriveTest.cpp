// A player's way through the game: money and a ruby earned by parking in the city, a car bought in
// the shop with it, that car chosen in the garage, painted, fitted with other rims and a new plate,
// then driven in the city wearing all of it.

#include <gtest/gtest.h>

#include <string>

#include "content/cars/CarMaterials.h"
#include "content/cars/CarParts.h"
#include "content/cars/CarWheels.h"
#include "platform/input/Key.h"
#include "platform/ui/WorldText.h"
#include "state/CarCatalogue.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/CityFixture.h"

namespace {

std::string Name(std::string_view v) { return std::string(v); }

class EarnBuyDressDrive : public testsupport::CityTest {
 protected:
  // Drives from the start to the bay the parking manager drew and parks there.
  void ParkOnce() {
    const int n = Manager().a;
    std::vector<glm::vec2> path = testsupport::StreetToTarget(Layout(), CarPose(), n);
    testsupport::Append(path, testsupport::FromTargetIntoBay(Layout(), n, CarPose().headingDeg));
    bot->Follow(path, 40.0f);
    ASSERT_TRUE(DriveUntilDone(400.0f)) << "did not reach the bay at place " << n;
    engine.RunFrames(40);
    ASSERT_TRUE(Object(Name(state::kFingerPointingIconName)).activeInHierarchy()) << "four wheels in the bay";
    Click(Name(state::kHandbrakeButtonName));
    engine.RunFrames(2);
  }
  // Presses the named control until the shown car is `car` (at most 26 presses).
  // Clicks the named control into focus and types `text` over what it held.
  void TypeInto(const std::string& field, const std::string& text) {
    Click(field);
    auto& script = backends.input->scripted();
    for (int i = 0; i < 12; ++i) script.TapKey(platform::input::Key::Backspace);
    engine.RunFrames(1);
    script.TypeText(text);
    engine.RunFrames(1);
  }
  // The text on the named plate of the active car model.
  static std::string PlateOf(platform::SceneObject& carRoot, const std::string& plate) {
    for (platform::Transform* child : carRoot.transform().children())
      if (child->object().name() == plate) return child->object().GetComponent<platform::ui::WorldText>()->text();
    ADD_FAILURE() << "no " << plate;
    return {};
  }
  void StepTo(const std::string& button, int carIndex) {
    for (int i = 0; i < 26 && prefs().GetInt(state::keys::carSelected) != carIndex; ++i) Click(button);
    ASSERT_EQ(prefs().GetInt(state::keys::carSelected), carIndex);
  }
};

constexpr int kQ7 = 5;  // 120,000

TEST_F(EarnBuyDressDrive, AParkPaysForACarThatIsThenDressedAndDriven) {
  state::WriteFirstStartDefaults(prefs());
  prefs().SetInt(state::keys::MoneyAmount, 116000);
  prefs().SetInt(state::keys::RubiesAmount, 14);

  // Earn: one park in the Abarth pays 5,000 and a ruby.
  StartCity(1);
  ParkOnce();
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 121000);
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 15);

  // Buy the Q7 in the shop.
  Load(state::kCarShopScene);
  StepTo("CarRightButton", kQ7);
  Click("BuyButton");
  Click("BuyYesButton");
  EXPECT_EQ(prefs().GetInt(state::FindCar(kQ7)->soldKey), 1);
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 1000);

  // Choose it in the garage.
  Load(state::kCarSelectorScene);
  StepTo("NextCarButton", kQ7);
  Click("SelectCarButton");
  EXPECT_EQ(prefs().GetInt(state::keys::carSel), kQ7);

  // Dress it: Gray, rim set 6 and a plate of its own, 5 rubies each.
  Click("CustomizeButton");
  Click("Gray");
  Click("BuyButton");
  EXPECT_EQ(prefs().GetInt(state::ColorSoldKey(kQ7, 7)), 1);
  EXPECT_EQ(prefs().GetInt(state::ChosenColorKey(kQ7)), 7);
  Click("RimsTab");
  Click("RimSet6Button");
  Click("BuyRimButton");
  EXPECT_EQ(prefs().GetInt(state::RimSoldKey(kQ7, 5)), 1);
  EXPECT_EQ(prefs().GetInt(state::ChosenRimKey(kQ7)), 5);
  Click("PlateTab");
  Click("ChangeLicensePlateButton");
  TypeInto("LicensePlateInputField", "curb-42");
  Click("ApplyLicensePlateButton");
  EXPECT_EQ(prefs().GetString(state::keys::theLicensePlate), "CURB-42");
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 0);
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 1000) << "rubies pay for the dressing";

  // Drive it: the city spawns the Q7 in Gray on rim set 6 with the new plate.
  Load(state::kParkingCityScene);
  engine.RunFrames(80);
  platform::SceneObject* driven = engine.FindWithTag("Player2");
  ASSERT_NE(driven, nullptr);
  const auto* parts = driven->GetComponent<content::cars::CarParts>();
  ASSERT_NE(parts, nullptr);
  EXPECT_EQ(parts->carIndex, kQ7);
  EXPECT_EQ(parts->body->materials.at(0), content::cars::BodyPaints()[7]);
  EXPECT_EQ(parts->interior->materials.at(0), content::cars::BodyPaints()[7]);
  for (const auto& wheel : parts->wheels) EXPECT_EQ(wheel->mesh, content::cars::RimSets()[5]);
  EXPECT_EQ(PlateOf(*driven, "backLicensePlate"), "CURB-42");
  EXPECT_EQ(PlateOf(*driven, "frontLicensePlate"), "CURB-42");
}

}  // namespace
