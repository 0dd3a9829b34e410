// The city's car-park barriers with a real car: turned in from the street at parking speed the car
// finds the boom up and drives under it without a hit; a boom left down (its sensor switched off)
// counts as a hit when the car runs into it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/ParkBarriers.h"
#include "content/city/StreetGrid.h"
#include "support/CityFixture.h"

namespace {

class ParkBarrierDrive : public testsupport::CityTest {
 protected:
  static glm::vec2 In(const content::city::ParkBarrierSite& site) {
    return {std::sin(glm::radians(site.heading)), std::cos(glm::radians(site.heading))};
  }
  // The car in the near lane of the street, square to the driveway of `site`; the bot's path runs
  // through the gate `past` metres into the yard.
  std::vector<glm::vec2> IntoYard(const content::city::ParkBarrierSite& site, float past) {
    const glm::vec2 from = site.gateXZ - In(site) * (content::city::kGateSetback + 4.0f);
    PutCar(from, site.heading);
    return {from, site.gateXZ + In(site) * past};
  }
  // How far the car's centre is past the boom, into the yard.
  float PastBoom(const content::city::ParkBarrierSite& site) const {
    return glm::dot(glm::vec2(bot->CarCentre().x, bot->CarCentre().z) - site.gateXZ, In(site));
  }
  float TipHeight(const char* barrier) {
    platform::SceneObject& hinge = Object(barrier);
    return hinge.FindChild("ParkBarrierBoom")->transform().TransformPoint({-4.0f, 0.0f, 0.0f}).y -
           hinge.transform().position().y;
  }
};

TEST_F(ParkBarrierDrive, TheBoomIsUpForACarTurningInAndAHitWhenDown) {
  StartCity();
  const std::vector<content::city::ParkBarrierSite> sites = content::city::ParkBarrierSites(Layout());
  ASSERT_EQ(sites.size(), 7u);

  bot->Follow(IntoYard(sites[0], 7.0f), 15.0f);
  float tipWhenFrontReachedBoom = -1.0f;
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        // The longest car's front is about 2.6 m ahead of its centre.
        if (tipWhenFrontReachedBoom < 0.0f && PastBoom(sites[0]) > -2.6f)
          tipWhenFrontReachedBoom = TipHeight("ParkBarrier");
        return bot->done();
      },
      60 * 20));
  EXPECT_GT(tipWhenFrontReachedBoom, 3.0f) << "the boom was up when the car reached it";
  EXPECT_GT(PastBoom(sites[0]), 3.0f);
  EXPECT_EQ(Crashes().crashInt, 0) << "under the boom and past the post without a hit";

  // The second barrier's sensor switched off: its boom stays down across the driveway.
  Object("ParkBarrier2").transform().parent()->object().FindChild("ParkBarrierSensor")->SetActive(false);
  bot->Follow(IntoYard(sites[1], 7.0f), 10.0f);
  engine.RunUntil([&] { return Crashes().crashInt > 0 || bot->done(); }, 60 * 20);
  EXPECT_EQ(Crashes().crashInt, 1) << "the closed boom counts as a hit";
  EXPECT_LT(PastBoom(sites[1]), 0.0f) << "and stops the car";
}

}  // namespace
