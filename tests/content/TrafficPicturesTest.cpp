// Pictures of the city's traffic through the offscreen driver, for people to look at: a signalled
// junction seen from the kerb behind a queue waiting at red while the cross street has green, and the
// same junction from the player's car coming up to the line. Checked where a fault would show: the red
// lamp lit over the queue's lane, and a traffic car standing before the stop line.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/StreetGrid.h"
#include "content/city/Traffic.h"
#include "platform/traffic/SignalController.h"
#include "platform/traffic/TrafficLight.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"
#include "support/SharedCity.h"

namespace {

using platform::traffic::SignalPhase;
using platform::traffic::TrafficLight;
using testsupport::HoldCamera;
using testsupport::Image;
using testsupport::Share;

bool LampRed(glm::vec3 c) { return c.r > 0.8f && c.g < 0.45f && c.b < 0.4f; }

class TrafficPicturesTest : public testsupport::SharedCity<testsupport::PictureTest> {};

TEST_F(TrafficPicturesTest, AQueueWaitsAtRedWhileTheCrossStreetGoes) {
  StartCity(10);
  Shoot("warm_up", 10);
  auto& traffic = *Named("Traffic").GetComponent<platform::traffic::TrafficSystem>();
  // The car waits in a bay a block or two off, so the traffic does not wait for it; the traffic is laid out
  // round the first signalled junction and runs until a car stands at one of its red lights.
  const content::city::SignalSite site = content::city::SignalSites(Layout()).front();
  auto& body = *engine->FindWithTag(state::kPlayerCarTag)->GetComponent<platform::vehicle::VehicleBody>();
  for (int n = 1; n <= content::city::kPlaceCount; ++n) {
    const glm::vec3 bay = Layout().AccessTo(n).bayCentreWS;
    const float away = glm::distance(glm::vec2(bay.x, bay.z), site.centreXZ);
    if (away < 80.0f || away > 220.0f) continue;
    body.Teleport(bay + glm::vec3(0.0f, 0.1f, 0.0f), glm::quat(1, 0, 0, 0));
    break;
  }
  engine->Frame(1.0f / 60.0f);
  traffic.LayOut(site.centreXZ);

  const TrafficLight* waitingAt = nullptr;
  glm::vec2 queueXZ{0.0f};
  for (int frame = 0; frame < 60 * 45 && waitingAt == nullptr; ++frame) {
    engine->Frame(1.0f / 60.0f);
    for (const auto& car : traffic.cars()) {
      const glm::vec3 p = car.object->transform().position();
      if (car.speed > 0.05f || glm::distance(glm::vec2(p.x, p.z), site.centreXZ) > 40.0f) continue;
      for (platform::Transform* head : Named("TrafficSignals").transform().children()[0]->children()) {
        const auto* light = head->object().GetComponent<TrafficLight>();
        if (light == nullptr || !light->isRedPhase()) continue;
        const glm::vec2 line(light->stopLineWS.x, light->stopLineWS.z);
        const glm::vec2 d(light->approachDirection.x, light->approachDirection.z);
        const glm::vec2 rel = glm::vec2(p.x, p.z) - line;
        if (glm::dot(rel, d) < 0.0f && glm::dot(rel, d) > -12.0f && std::abs(rel.x * d.y - rel.y * d.x) < 1.0f) {
          waitingAt = light;
          queueXZ = {p.x, p.z};
        }
      }
    }
  }
  ASSERT_NE(waitingAt, nullptr) << "a car waited at a red light of the junction";

  // From the kerb a few metres behind the waiting car, looking down its lane at the junction.
  const glm::vec2 d(waitingAt->approachDirection.x, waitingAt->approachDirection.z);
  const glm::vec2 right(d.y, -d.x);
  const float heading = glm::degrees(std::atan2(d.x, d.y));
  platform::SceneObject& eye = Named("MainCamera");
  HoldCamera(eye, true);
  const glm::vec2 standXZ = queueXZ - d * 14.0f + right * 5.5f;
  eye.transform().SetPosition({standXZ.x, content::city::kStreetY + 2.6f, standXZ.y});
  eye.transform().SetEulerAngles({4.0f, heading - 8.0f, 0.0f});
  const Image queue = Shoot("traffic_queue_at_red", 2);
  const glm::vec2 lamp = OnScreen(waitingAt->redLamp->object().transform().position());
  EXPECT_GT(Share(queue, {lamp - glm::vec2(7.0f), {14.0f, 14.0f}}, LampRed), 0.15f)
      << "the red lamp lit at " << lamp.x << ", " << lamp.y;
  const glm::vec2 car = OnScreen({queueXZ.x, content::city::kStreetY + 0.8f, queueXZ.y});
  EXPECT_LT(Share(queue, {car - glm::vec2(30.0f, 20.0f), {60.0f, 40.0f}}, testsupport::Asphalt), 0.6f)
      << "a car stands in the lane before the line at " << car.x << ", " << car.y;

  // A view over the junction from above the waiting lane, with the cross traffic going.
  const glm::vec2 overXZ = site.centreXZ - d * 42.0f;
  eye.transform().SetPosition({overXZ.x, content::city::kStreetY + 18.0f, overXZ.y});
  eye.transform().SetEulerAngles({22.0f, heading, 0.0f});
  Shoot("traffic_junction_from_above", 90);
  HoldCamera(eye, false);
}

}  // namespace
