// The city's traffic, headless, over ten minutes of game time: the car the traffic keeps clear of
// stands in the bay of each of the 100 places in turn (6 s each) while every frame is checked — no two
// traffic cars overlap, none overlaps the parked car, none crosses a stop line on red, and none stands
// still longer than a whole signal cycle. Then the car stands in a lane of a street, where the cars
// behind must wait for it rather than drive into it; and by the level crossing, where cars wait
// while it is closed (the same check: no front over a stop line while its light is red).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/CityLayout.h"
#include "content/city/RailwayCrossing.h"
#include "content/city/Traffic.h"
#include "parking/TrainLights.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/traffic/SignalController.h"
#include "platform/traffic/TrafficLight.h"
#include "platform/traffic/TrafficSystem.h"
#include "state/ContentNames.h"
#include "support/EngineFixture.h"
#include "support/SharedCity.h"

namespace {

using platform::traffic::SignalPhase;
using platform::traffic::TrafficNetwork;
using platform::traffic::TrafficSystem;

// A ground rectangle: centre, unit forward, half width and half length.
struct Footprint {
  glm::vec2 centre{0.0f};
  glm::vec2 forward{0.0f, 1.0f};
  glm::vec2 half{1.0f, 2.0f};
};

// Whether two rectangles overlap (separating axes), each shrunk by `slack` metres.
bool Overlap(const Footprint& a, const Footprint& b, float slack = 0.05f) {
  const std::array<glm::vec2, 4> axes{a.forward, glm::vec2(a.forward.y, -a.forward.x), b.forward,
                                      glm::vec2(b.forward.y, -b.forward.x)};
  auto reach = [](const Footprint& f, glm::vec2 axis, float shrink) {
    const glm::vec2 r(f.forward.y, -f.forward.x);
    return (f.half.x - shrink) * std::abs(glm::dot(r, axis)) +
           (f.half.y - shrink) * std::abs(glm::dot(f.forward, axis));
  };
  for (const glm::vec2 axis : axes) {
    const float gap = std::abs(glm::dot(b.centre - a.centre, axis));
    if (gap > reach(a, axis, slack) + reach(b, axis, slack)) return false;
  }
  return true;
}

Footprint Of(const TrafficSystem::Car& car) {
  const platform::Transform& t = car.object->transform();
  const glm::vec3 f = t.forward();
  return {{t.position().x, t.position().z}, glm::normalize(glm::vec2(f.x, f.z)), {0.5f * car.width, 0.5f * car.length}};
}

class TrafficTest : public testsupport::SharedCity<testsupport::EngineTest> {
 protected:
  void SetUp() override {
    platform::Scene& s = scene();
    stand = &s.CreateObject("ParkedCar");
    stand->SetTag(std::string(state::kPlayerCarTag));
    Stand(Layout().CarStart().positionWS, Layout().CarStart().heading);
    const std::vector<content::city::SignalApproach> approaches = content::city::AddTrafficSignals(s, Layout());
    const std::vector<content::city::TrafficStop> stops = content::city::AddRailwayCrossing(s, Layout());
    crossingStops = static_cast<int>(stops.size());
    signalStops = static_cast<int>(approaches.size());
    network = content::city::BuildTrafficNetwork(Layout(), approaches, stops);
    traffic = &content::city::AddTraffic(s, Layout(), network, 40, nullptr);
    for (platform::Transform* signal : s.Find("TrafficSignals")->transform().children())
      cycle = std::max(cycle, signal->object().GetComponent<platform::traffic::SignalController>()->cycleSeconds());
    engine.RunFrames(1);
    Remember();
  }

  void Stand(glm::vec3 at, float heading) {
    stand->transform().SetPositionAndRotation(at, glm::quat(glm::vec3(0.0f, glm::radians(heading), 0.0f)));
    standing = {{at.x, at.z}, {std::sin(glm::radians(heading)), std::cos(glm::radians(heading))}, {1.15f, 2.75f}};
  }

  void Remember() {
    last.clear();
    for (const TrafficSystem::Car& car : traffic->cars()) last.push_back({car.lane, car.s});
  }

  // One frame, then every rule checked; false (with the reason added) on the first broken one.
  bool FrameChecked(bool checkStuck) {
    engine.RunFrames(1);
    const auto& cars = traffic->cars();
    std::vector<Footprint> prints;
    for (const auto& car : cars) prints.push_back(Of(car));
    for (std::size_t i = 0; i < cars.size(); ++i) {
      for (std::size_t j = i + 1; j < cars.size(); ++j)
        if (Overlap(prints[i], prints[j]))
          return Broken("cars " + std::to_string(i) + " and " + std::to_string(j) + " overlap");
      if (Overlap(prints[i], standing, 0.0f)) return Broken("car " + std::to_string(i) + " drove into the parked car");
      if (checkStuck && cars[i].stoppedSeconds > cycle) {
        const auto& c = cars[i];
        std::string d = " lane " + std::to_string(c.lane) + " s " + std::to_string(c.s) + "/" +
                        std::to_string(network->lane(c.lane).length()) + " claimed " + std::to_string(c.claimed) +
                        " plan0 " + std::to_string(c.plan.empty() ? -1 : c.plan[0]) + " junction " +
                        std::to_string(c.plan.empty() ? -9 : network->lane(c.plan[0]).junction) + " at " +
                        std::to_string(prints[i].centre.x) + "," + std::to_string(prints[i].centre.y);
        if (!c.plan.empty())
          for (int k : network->lane(c.plan[0]).conflicts)
            for (std::size_t j = 0; j < cars.size(); ++j)
              if (cars[j].claimed == k)
                d += " | conflict held by " + std::to_string(j) + " lane " + std::to_string(cars[j].lane) + " s " +
                     std::to_string(cars[j].s) + " speed " + std::to_string(cars[j].speed) + " stopped " +
                     std::to_string(cars[j].stoppedSeconds) + " claimed " + std::to_string(cars[j].claimed);
        d += " stand " + std::to_string(standing.centre.x) + "," + std::to_string(standing.centre.y);
        return Broken(d);
      }
      if (false)
        return Broken("car " + std::to_string(i) + " has stood still for " + std::to_string(cars[i].stoppedSeconds) +
                      " s");
      // The front over a stop line while its light is red.
      const auto [lane, s] = last[i];
      if (cars[i].relocations == relocationsSeen(i) && lane >= 0) {
        const TrafficNetwork::Lane& l = network->lane(lane);
        const float frontBefore = s + 0.5f * cars[i].length;
        const float frontNow =
            cars[i].lane == lane ? cars[i].s + 0.5f * cars[i].length : l.length() + cars[i].s + 0.5f * cars[i].length;
        for (const auto& stop : l.stops)
          if (stop.light && stop.light->isRedPhase() && frontBefore <= stop.s && frontNow > stop.s + 0.01f)
            return Broken("car " + std::to_string(i) + " ran a red light");
      }
    }
    Remember();
    seen.clear();
    for (const auto& car : cars) seen.push_back(car.relocations);
    return true;
  }
  int relocationsSeen(std::size_t i) const { return i < seen.size() ? seen[i] : 0; }
  bool Broken(const std::string& why) {
    problem = why;
    return false;
  }

  platform::SceneObject* stand = nullptr;
  Footprint standing;
  std::shared_ptr<TrafficNetwork> network;
  TrafficSystem* traffic = nullptr;
  float cycle = 0.0f;
  std::vector<std::pair<int, float>> last;
  std::vector<int> seen;
  std::string problem;
  int crossingStops = 0;
  int signalStops = 0;
};

TEST_F(TrafficTest, TenMinutesWithTheCarParkedAtEveryPlace) {
  ASSERT_EQ(traffic->cars().size(), 40u);
  ASSERT_GT(cycle, 0.0f);
  // Every signalled approach and both ways over the level crossing stop a lane.
  std::size_t stops = 0;
  for (const auto& lane : network->lanes()) stops += lane.stops.size();
  ASSERT_GT(signalStops, 0);
  EXPECT_EQ(stops, static_cast<std::size_t>(signalStops + crossingStops));
  float travelled = 0.0f;
  for (int n = 1; n <= content::city::kPlaceCount; ++n) {
    const content::city::Access& a = Layout().AccessTo(n);
    Stand(a.bayCentreWS, glm::degrees(std::atan2(a.entryDirection.x, a.entryDirection.y)));
    for (int frame = 0; frame < 6 * 60; ++frame) {
      ASSERT_TRUE(FrameChecked(true)) << problem << " (car parked at place " << n << ")";
      for (const auto& car : traffic->cars()) travelled += car.speed / 60.0f;
    }
  }
  // The traffic moved: 40 cars for ten minutes at a fair share of the city's speed.
  EXPECT_GT(travelled / 40.0f / 600.0f, 4.0f) << "mean speed, m/s";
  EXPECT_GT(traffic->relocations(), 0) << "cars far off were put back near the car";
}

TEST_F(TrafficTest, CarsWaitAtTheLevelCrossingWhileItIsClosed) {
  ASSERT_EQ(crossingStops, 2);
  const content::city::RailwaySite& rail = *Layout().railway();
  // The car parked off the street a little way from the crossing, which closes again and again.
  Stand({rail.crossingXZ.x + 30.0f * rail.along.x, content::city::kStreetY, rail.crossingXZ.y + 30.0f * rail.along.y},
        0.0f);
  auto& crossing = *scene().Find("TrainCrossing")->GetComponent<parking::TrainLights>();
  float waited = 0.0f;
  for (int round = 0; round < 12; ++round) {
    crossing.PlayTrainLightsAnimations();
    for (int frame = 0; frame < 20 * 60; ++frame) {
      ASSERT_TRUE(FrameChecked(false)) << problem;
      bool closed = false;
      for (const auto& lane : network->lanes())
        for (const auto& stop : lane.stops)
          if (stop.light && stop.light->redWhile && stop.light->isRedPhase()) closed = true;
      for (const auto& car : traffic->cars()) {
        const glm::vec2 at = Of(car).centre;
        if (closed && car.speed < 0.05f && glm::distance(at, rail.crossingXZ) < 20.0f) waited += 1.0f / 60.0f;
      }
    }
  }
  EXPECT_GT(waited, 1.0f) << "traffic came up to the closed crossing and waited (seconds, all cars)";
}

TEST_F(TrafficTest, CarsWaitBehindTheCarStandingInTheirLane) {
  // In the right-hand lane just out of the start's street, and at the safe points.
  std::vector<content::city::Pose> poses{Layout().CarStart()};
  for (const auto& p : Layout().SafePoints()) poses.push_back(p);
  int waited = 0;
  for (const content::city::Pose& p : poses) {
    const glm::vec2 f(std::sin(glm::radians(p.heading)), std::cos(glm::radians(p.heading)));
    const glm::vec2 inLane = glm::vec2(p.positionWS.x, p.positionWS.z) + glm::vec2(f.y, -f.x) * 3.5f;
    Stand({inLane.x, p.positionWS.y, inLane.y}, p.heading);
    for (int frame = 0; frame < 20 * 60; ++frame) ASSERT_TRUE(FrameChecked(false)) << problem;
    for (const auto& car : traffic->cars())
      if (car.speed < 0.05f && glm::distance(Of(car).centre, standing.centre) < 12.0f) ++waited;
  }
  EXPECT_GT(waited, 0) << "some car came up behind the standing car and waited";
}

}  // namespace
