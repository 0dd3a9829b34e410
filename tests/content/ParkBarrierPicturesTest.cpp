// Pictures of a car-park barrier through the offscreen driver, for people to look at: the striped
// boom down across the driveway, then up once the player's car has driven into its sensor. Checked
// where a fault would show: the boom's red stripes across the driveway while it is down, gone from
// there and standing up beside the post once it has risen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/ParkBarriers.h"
#include "driving/CameraOrbit.h"
#include "driving/ChaseRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"
#include "support/SharedCity.h"

namespace {

using testsupport::HoldCamera;
using testsupport::Image;
using testsupport::Share;

bool BoomRed(glm::vec3 c) { return c.r > 0.35f && c.g < 0.15f && c.b < 0.15f; }

class ParkBarrierPicturesTest : public testsupport::SharedCity<testsupport::PictureTest> {
 protected:
  // The share of red round the least red of the points.
  float RedAround(const Image& image, const std::vector<glm::vec3>& pointsWS) {
    float least = 1.0f;
    for (const glm::vec3& p : pointsWS) {
      const glm::vec2 at = OnScreen(p);
      least = std::min(least, Share(image, {at - glm::vec2(8.0f), {16.0f, 16.0f}}, BoomRed));
    }
    return least;
  }
  float MostRedAround(const Image& image, const std::vector<glm::vec3>& pointsWS) {
    float most = 0.0f;
    for (const glm::vec3& p : pointsWS) {
      const glm::vec2 at = OnScreen(p);
      most = std::max(most, Share(image, {at - glm::vec2(8.0f), {16.0f, 16.0f}}, BoomRed));
    }
    return most;
  }
};

TEST_F(ParkBarrierPicturesTest, BoomDownThenUpWhenTheCarDrivesIn) {
  StartCity(10);
  Shoot("warm_up", 30);
  platform::SceneObject& hinge = Named("ParkBarrier");
  const float length = hinge.FindChild("ParkBarrierBoom")->GetComponent<platform::physics::BoxCollider>()->size.x;
  // The middles of the boom's red stripes away from the post (the third and fifth from the hinge),
  // where the boom is now.
  auto redStripes = [&] {
    std::vector<glm::vec3> at;
    for (int s = 2; s <= 4; s += 2)
      at.push_back(hinge.transform().TransformPoint({-(static_cast<float>(s) + 0.5f) * length / 8.0f, 0.0f, 0.0f}));
    return at;
  };
  const std::vector<glm::vec3> down = redStripes();
  const content::city::ParkBarrierSite site = content::city::ParkBarrierSites(Layout()).front();
  const glm::vec2 in(std::sin(glm::radians(site.heading)), std::cos(glm::radians(site.heading)));
  const glm::vec2 right(in.y, -in.x);

  // From the kerb on the far side of the driveway, looking across at the boom and its post.
  platform::SceneObject& eye = Named("MainCamera");
  HoldCamera(eye, true);
  const glm::vec2 standXZ = site.gateXZ - in * 6.5f - right * 2.5f;
  eye.transform().SetPosition({standXZ.x, content::city::kStreetY + 1.3f, standXZ.y});
  eye.transform().SetEulerAngles({0.0f, site.heading + 22.0f, 0.0f});
  const Image closed = Shoot("park_barrier_closed", 3);
  EXPECT_GT(RedAround(closed, down), 0.1f) << "the boom across the driveway";

  // The car turns in from the street: inside the sensor, a few metres before the boom.
  const glm::vec2 carXZ = site.gateXZ - in * 5.5f;
  auto& body = *engine->FindWithTag(state::kPlayerCarTag)->GetComponent<platform::vehicle::VehicleBody>();
  body.Teleport({carXZ.x, content::city::kStreetY + 0.05f, carXZ.y},
                glm::quat(glm::vec3(0.0f, glm::radians(site.heading), 0.0f)));
  const Image open = Shoot("park_barrier_open", 90);
  EXPECT_LT(MostRedAround(open, down), 0.02f) << "the driveway clear";
  const std::vector<glm::vec3> up = redStripes();
  EXPECT_GT(up.back().y - down.back().y, 0.95f * glm::distance(down.back(), hinge.transform().position())) << "risen";
  EXPECT_GT(RedAround(open, up), 0.1f) << "the boom up beside the post";
  HoldCamera(eye, false);
}

}  // namespace
