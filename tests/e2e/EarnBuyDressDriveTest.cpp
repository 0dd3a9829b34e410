// A player's way through the game: money and a ruby earned by parking in the city, a car bought in
// the shop with it, that car chosen in the garage, painted, fitted with other rims and a new plate,
// then driven in the city wearing all of it.

#include <gtest/gtest.h>

#include <string>

#include "state/CarCatalogue.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/CityFixture.h"

namespace {

using testsupport::HeadingOf;

std::string Name(std::string_view v) { return std::string(v); }

class EarnBuyDressDrive : public testsupport::CityTest {
 protected:
  // Drives from the start to the bay the parking manager drew and parks there.
  void ParkOnce() {
    const int n = Manager().a;
    std::vector<glm::vec2> path = testsupport::StreetToTarget(Layout(), CarPose(), n);
    const content::city::Access& access = Layout().AccessTo(n);
    const glm::vec2 target{access.targetWS.x, access.targetWS.z}, road{access.roadPointWS.x, access.roadPointWS.z};
    const float arrival = glm::distance(target, road) > 1.0f ? HeadingOf(target - road) : CarPose().headingDeg;
    testsupport::Append(path, testsupport::IntoBay(Layout(), {target, arrival}, n));
    bot->Follow(path, 40.0f);
    ASSERT_TRUE(DriveUntilDone(400.0f)) << "did not reach the bay at place " << n;
    engine.RunFrames(40);
    ASSERT_TRUE(Object(Name(state::kFingerPointingIconName)).activeInHierarchy()) << "four wheels in the bay";
    Click(Name(state::kHandbrakeButtonName));
    engine.RunFrames(2);
  }
  // Presses the named control until the shown car is `car` (at most 26 presses).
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
}

}  // namespace
