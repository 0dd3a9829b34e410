// The railway crossing as the parking city gets it: on an outer street, clear of everything a car
// needs and of the city's buildings and props, rails level with the street, the sequence's seven
// clips on the controller with barriers down before a car at the speed limit reaches them, and the
// line's ends closed to a car.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "content/city/CityLayout.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityPlan.h"
#include "content/city/GroundRect.h"
#include "content/city/ParkBarriers.h"
#include "content/city/RailwayCrossing.h"
#include "content/city/SpeedCameras.h"
#include "content/city/StreetGrid.h"
#include "parking/TrainLights.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "state/ContentNames.h"
#include "support/EngineFixture.h"
#include "support/SharedCity.h"

namespace {

using content::city::GroundRect;
using content::city::RailwayPoint;
using platform::SceneObject;

// Drops the height: world x and z become the x and y of the result, so a .y on the ground points
// below means world z.
glm::vec2 Ground(glm::vec3 p) { return {p.x, p.z}; }

class RailwayCrossingTest : public testsupport::SharedCity<testsupport::EngineTest> {
 protected:
  // Both systems are installed on the engine before the crossing is added. The authoring object is
  // a named local so that it lasts until the constructor ends and covers the AddRailwayCrossing
  // call; as an unnamed temporary it would be gone before that call.
  RailwayCrossingTest() {
    platform::physics::PhysicsSystem::Install(engine);
    platform::anim::AnimationSystem::Install(engine);
    auto authoring = scene().BeginAuthoring();
    stops = content::city::AddRailwayCrossing(scene(), Layout());
  }
  // Precondition: the layout has a railway, since the optional is dereferenced without a check.
  const content::city::RailwaySite& Site() const { return *Layout().railway(); }
  // The line's ground from the edge to the far foot of the hill, `halfWidth` each side.
  GroundRect Line(float halfWidth) const {
    // In the crossing's local coordinates the first number runs along the street and the second
    // along the line, with the crossing at {0, 0}. Both ends have 0 first, so the strip is centred
    // on the track.
    const glm::vec2 a = RailwayPoint(Site(), {0.0f, -content::city::kEdgeOffset});
    const glm::vec2 b = RailwayPoint(Site(), {0.0f, content::city::kRailHillEnd});
    return GroundRect::Along(a, b, halfWidth);
  }

  // Filled once by the constructor. The tests that read it first assert that it holds two entries,
  // so an empty list fails there instead of letting their loops pass without checking anything.
  std::vector<content::city::TrafficStop> stops;
};

TEST_F(RailwayCrossingTest, CrossesOneOuterStreetFarFromEverythingACarNeeds) {
  ASSERT_TRUE(Layout().railway().has_value());
  const content::city::City& city = Layout();
  const glm::vec2 c = Site().crossingXZ;
  RecordProperty("crossing", std::to_string(c.x) + "," + std::to_string(c.y));
  const content::city::StreetGrid& grid = city.grid();
  // The comparison is exact, so the crossing must carry the grid line's own coordinate; a value
  // recomputed with rounding could fail here while still passing the 0.01 tolerance below.
  const bool onOuterLine = c.x == grid.linesX().front() || c.x == grid.linesX().back() ||
                           c.y == grid.linesZ().front() || c.y == grid.linesZ().back();
  EXPECT_TRUE(onOuterLine);
  EXPECT_LT(grid.Nearest(c).distance, 0.01f) << "on a street";
  for (glm::vec2 j : city.Junctions()) EXPECT_GE(glm::distance(j, c), content::city::kRailFromCrossings);
  const glm::vec3 start = city.CarStart().positionWS;
  EXPECT_GE(glm::distance(Ground(start), c), content::city::kRailFromStandPoints);
  for (const content::city::Pose& p : city.SafePoints())
    EXPECT_GE(glm::distance(Ground(p.positionWS), c), content::city::kRailFromStandPoints);
  // Only that one street crosses the line.
  int streetsCrossed = 0;
  // With half-width 0 both rectangles shrink to segments, so a distance of exactly 0 means that
  // they meet. A street that merely ends on the line counts as well.
  for (const content::city::Street& s : city.Streets())
    if (Distance(Line(0.0f), GroundRect::Along(s.fromXZ, s.toXZ, 0.0f)) == 0.0f) ++streetsCrossed;
  EXPECT_EQ(streetsCrossed, 1);
  // Places are numbered from 1, hence the inclusive upper bound.
  for (int n = 1; n <= static_cast<int>(city.places().size()); ++n) {
    const content::city::Access& a = city.AccessTo(n);
    SCOPED_TRACE("place " + std::to_string(n));
    EXPECT_GE(glm::distance(Ground(a.roadPointWS), c), content::city::kRailFromDriveways);
    // The way from the road point to the target is taken as a bare segment and must keep the
    // clearance from a strip 8 m wide, 4 m each side of the track.
    EXPECT_GT(Distance(Line(4.0f), GroundRect::Along(Ground(a.roadPointWS), Ground(a.targetWS), 0.0f)),
              content::city::kClearance);
    EXPECT_GT(Line(4.0f).DistanceTo(Ground(a.bayCentreWS)), content::city::kClearance);
  }
}

TEST_F(RailwayCrossingTest, NoBuildingPropCameraOrYardStandsOnTheLine) {
  const content::city::City& city = Layout();
  // A strip 12 m wide, broader than the one used for driveways; buildings and props may come close
  // to it but not touch it.
  const GroundRect line = Line(6.0f);
  for (const content::city::CityPlan::Building& b : city.plan().buildings())
    EXPECT_GT(Distance(b.footprint, line), 0.0f)
        << "building at " << b.footprint.centre.x << "," << b.footprint.centre.y;
  for (const content::city::CityPlan::Prop& p : city.plan().props())
    EXPECT_GT(Distance(content::city::CityPlan::FootprintOf(p), line), 0.0f) << "prop at " << p.at.x << "," << p.at.y;
  // Measured from the crossing point and not from the strip, so that each camera lies beyond the
  // far end of the train sensor.
  for (const content::city::SpeedCameraSite& s : content::city::SpeedCameraSites(city))
    EXPECT_GT(glm::distance(s.centreXZ, Site().crossingXZ), content::city::kRailSensorFar);
  for (const content::city::ParkBarrierSite& s : content::city::ParkBarrierSites(city))
    EXPECT_GT(line.DistanceTo(s.gateXZ), 10.0f);
}

TEST_F(RailwayCrossingTest, TheRailsLieLevelWithTheStreetWhereCarsCross) {
  SceneObject* track = scene().Find("RailwayTrack");
  ASSERT_NE(track, nullptr);
  const auto& mesh = *track->GetComponent<platform::render::MeshRenderer>()->mesh;
  // Mesh positions are in the track's own space; heights and street distances only make sense
  // after this transform.
  const glm::mat4 toWorld = track->transform().localToWorld();
  float highest = -1e9f;
  int onStreet = 0;
  for (const glm::vec3& p : mesh.positions) {
    // Vertices further from a street are skipped, so the height limit binds only where the track
    // meets one.
    const glm::vec3 w = toWorld * glm::vec4(p, 1.0f);
    // Over the carriageway and its sidewalks.
    if (Layout().grid().Nearest(Ground(w)).distance > content::city::StreetGrid::kHalfWidth + 4.0f) continue;
    ++onStreet;
    highest = std::max(highest, w.y);
  }
  // Without this, a track with no vertices near a street would leave highest at -1e9 and pass the
  // height check unmeasured.
  ASSERT_GT(onStreet, 0);
  EXPECT_LE(highest - content::city::kStreetY, content::city::kRailTopAboveStreet + 1e-3f);
  EXPECT_FLOAT_EQ(Layout().SurfaceHeightAt(Site().crossingXZ), content::city::kStreetY) << "flat street under it";
  // Nothing the car's wheels could meet: no collider on the track.
  EXPECT_EQ(track->GetComponent<platform::Collider>(), nullptr);
}

TEST_F(RailwayCrossingTest, TheControllerHoldsTheSequenceAndTheBoomsAreDownInTime) {
  SceneObject* controller = scene().Find("TrainCrossing");
  ASSERT_NE(controller, nullptr);
  const auto& lights = *controller->GetComponent<parking::TrainLights>();
  // The rows hold references to the controller's own fields. Lights 1 and 3 share one clip name
  // and lights 2 and 4 another, so seven animations use five distinct names.
  const struct {
    const platform::Ref<platform::anim::Animation>& animation;
    const char* clip;
  } rows[] = {{lights.train, "TrainAnimation"},
              {lights.trainBarrier1, "TrainBarrierAnim"},
              {lights.trainBarrier2, "TrainBarrierAnim2"},
              {lights.trainLight1, "TrainCrossingLight1"},
              {lights.trainLight2, "TrainCrossingLight2"},
              {lights.trainLight3, "TrainCrossingLight1"},
              {lights.trainLight4, "TrainCrossingLight2"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.clip);
    // Stops the test on an unset reference before the next line dereferences it.
    ASSERT_TRUE(row.animation);
    EXPECT_TRUE(row.animation->HasClip(row.clip));
  }
  EXPECT_EQ(lights.train->object().tag(), state::kObstacleTag);
  // A car at 50 km/h from the sensor's far end to the boom takes longer than the booms take to lower.
  const float metres = content::city::kRailSensorFar - content::city::kRailBoomX;
  // Dividing by 3.6 turns km/h into m/s: 50 km/h is about 13.9 m/s, so a gap of 50 m, for example,
  // would give the booms 3.6 s.
  EXPECT_GT(metres / (50.0f / 3.6f), content::city::kRailBoomsDownBy);
  // Both traffic stops lie in the right-hand lane before their barrier, facing the crossing.
  ASSERT_EQ(stops.size(), 2u);
  for (const content::city::TrafficStop& s : stops) {
    const glm::vec2 toCrossing = Site().crossingXZ - s.stopXZ;
    // The distance is projected on the stop's direction, so a stop facing away from the crossing
    // gives a negative value and fails.
    EXPECT_NEAR(glm::dot(toCrossing, s.direction), content::city::kRailStopLineX, 0.01f);
    // A quarter turn to the right seen from above: direction (0, 1) gives (1, 0). The offset is
    // taken from the crossing to the stop, so a stop in the left-hand lane would come out
    // negative.
    const glm::vec2 right(s.direction.y, -s.direction.x);
    EXPECT_NEAR(glm::dot(-toCrossing, right), content::city::StreetGrid::kLaneOffset, 0.01f);
    ASSERT_TRUE(s.light);
  }
}

TEST_F(RailwayCrossingTest, TheTrafficStopsShowRedWhileTheCrossingIsClosed) {
  ASSERT_EQ(stops.size(), 2u);
  engine.RunFrames(2);
  for (const content::city::TrafficStop& s : stops) EXPECT_FALSE(s.light->isRedPhase()) << "open at first";
  scene().Find("TrainCrossing")->GetComponent<parking::TrainLights>()->PlayTrainLightsAnimations();
  engine.RunFrames(2);
  for (const content::city::TrafficStop& s : stops) EXPECT_TRUE(s.light->isRedPhase()) << "closed";
  // Counts 60 frames to the second, with five more as a margin: a 20 s sequence would run for 1205
  // frames.
  engine.RunFrames(static_cast<int>(content::city::kRailSequenceSeconds * 60.0f) + 5);
  for (const content::city::TrafficStop& s : stops) EXPECT_FALSE(s.light->isRedPhase()) << "open again";
}

// Along the line from the street, a car meets nothing until a tunnel's mouth, and is stopped there.
TEST_F(RailwayCrossingTest, TheLineLeadsToTheTunnelMouthsAndNoFurther) {
  engine.RunFrames(1);
  // Each row starts 9 m from the crossing on one side, and towards flips the line's direction so
  // that the ray points away from the street.
  const struct {
    float fromZ, towards, mouthZ;
  } ends[] = {{-9.0f, -1.0f, -content::city::kEdgeOffset + 2.0f}, {9.0f, 1.0f, content::city::kRailInnerTunnel}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.mouthZ);
    const glm::vec2 from = RailwayPoint(Site(), {0.0f, end.fromZ});
    const glm::vec2 way = Site().along * end.towards;
    // One level ray along the track's centre, 0.8 m above the street; a collider wholly above or
    // below that height would not be noticed.
    const auto hit = platform::physics::RayCast(engine, {from.x, content::city::kStreetY + 0.8f, from.y},
                                                {way.x, 0.0f, way.y}, 200.0f);
    ASSERT_TRUE(hit.has_value());
    // The hit distance counts from the ray's start, so the 9 m are added back: a hit after 31 m
    // lies 40 m from the crossing. For a mouth at 39 m that passes, being past 39 and short of
    // 40.5.
    const float reached = std::abs(end.fromZ) + hit->distance;
    EXPECT_GT(reached, std::abs(end.mouthZ)) << "into the mouth";
    EXPECT_LT(reached, std::abs(end.mouthZ) + 1.5f) << "but no further";
  }
}

}  // namespace
