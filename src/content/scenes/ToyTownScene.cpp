/*
 * Describes a driving level as data and builds the scenery round it. The plan gives the lap, the
 * parking task and the limits of the area; three builders then lay the road with its kerbs, the
 * car park, and the houses and fence. Plan and scenery share the circuit's half sizes, the road
 * width and the bay's position, so gates and road move together when those change. The car park's
 * slab and the inner houses use plain numbers and have to be moved by hand.
 */
#include "content/scenes/ToyTownScene.h"

#include <array>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/city/CityLayout.h"
#include "content/city/LevelProps.h"
#include "content/scenes/DrivingLevel.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

using namespace platform::render;
using namespace content::city;
using platform::Scene;

// The circuit's centreline is a rectangle round the town's blocks, driven clockwise seen from above:
// north up the west side, east along the north, south down the east, west along the south. The car
// park is in the town's south-west corner, entered from the west side.
constexpr float kHalfX = 50.0f;
// Half sizes are to the centreline, so the loop measures 100 by 70 and the paving reaches half a
// road width further, to 56 and 41.
constexpr float kHalfZ = 35.0f;
constexpr float kRoadWidth = 12.0f;
constexpr glm::vec3 kBayWS{-34.0f, 0.03f, -20.0f};

// Headings are in degrees clockwise from north: 0 is +z, 90 is +x, 180 is −z and 270 is −x. Each
// start, gate and safe point has to point along the lap.
DrivingLevelDef Plan() {
  DrivingLevelDef def;
  def.environment = {.fogStart = 120.0f, .fogEnd = 420.0f, .shadowDistance = 60.0f, .farClip = 450.0f};
  // Far enough from the car park that the camera keeps its driving view while the bay is closed.
  def.carStart = {{-kHalfX, 0.0f, 6.0f}, 0.0f};
  // The target lies 8 units west of the bay, just inside the car park from the road, whose inner
  // edge is at x = −44. Heading 90 takes the car east from there into the bay.
  def.tasks = {{.bayWS = kBayWS, .heading = 90.0f, .xAngle = -90.0f, .targetWS = {-42.0f, 0.0f, -20.0f}}};
  def.taskNames = {"PARK IN THE CAR PARK"};
  // The gates are listed in driving order. The first is 20 units ahead of the start, and each is
  // as wide as the road.
  def.checkpoints = {{{-kHalfX, 0.0f, 26.0f}, 0.0f, kRoadWidth},
                     {{0.0f, 0.0f, kHalfZ}, 90.0f, kRoadWidth},
                     {{kHalfX, 0.0f, 0.0f}, 180.0f, kRoadWidth},
                     {{0.0f, 0.0f, -kHalfZ}, 270.0f, kRoadWidth}};
  // One point per side of the circuit, with the lap's heading there, so a car put back on one
  // faces the right way.
  def.safePoints = {
      def.carStart, {{0.0f, 0.0f, kHalfZ}, 90.0f}, {{kHalfX, 0.0f, 0.0f}, 180.0f}, {{0.0f, 0.0f, -kHalfZ}, 270.0f}};
  // The area reaches 90 by 75 from the centre, 10 units beyond the fence that Town builds.
  def.areaMin = {-kHalfX - 40.0f, -kHalfZ - 40.0f};
  def.areaMax = {kHalfX + 40.0f, kHalfZ + 40.0f};
  def.gateColour = {1.0f, 0.25f, 0.65f};
  def.completeTitle = "TOWN DONE!";
  def.completeSubtitle = "A LAP OF TOY TOWN, THEN PARKED";
  def.end = LevelEnd::Menu;
  return def;
}

void Circuit(Scene& scene) {
  LevelGround(scene, 400.0f, {0.30f, 0.78f, 0.28f});
  const auto road = LevelPaint({0.28f, 0.24f, 0.52f}, 0.08f);
  // Adding one road width makes the strips 112 and 82 long, so they fill the corner squares
  // instead of stopping at the centrelines.
  const float longX = 2.0f * kHalfX + kRoadWidth, longZ = 2.0f * kHalfZ + kRoadWidth;
  Slab(scene, "CircuitWest", {kRoadWidth, 0.02f, longZ}, {-kHalfX, 0.01f, 0.0f}, road);
  Slab(scene, "CircuitEast", {kRoadWidth, 0.02f, longZ}, {kHalfX, 0.01f, 0.0f}, road);
  // The strips overlap in the corners. Lying 0.002 higher than the west and east ones keeps the
  // two surfaces from flickering through each other.
  Slab(scene, "CircuitNorth", {longX, 0.02f, kRoadWidth}, {0.0f, 0.012f, kHalfZ}, road);
  Slab(scene, "CircuitSouth", {longX, 0.02f, kRoadWidth}, {0.0f, 0.012f, -kHalfZ}, road);

  // Red and white kerbs along both edges of every side, one merged mesh per colour.
  const MeshRef kerb = MeshBuilder::Box({0.6f, 0.06f, 2.0f});
  std::array<std::vector<MeshPart>, 2> stripes;
  // Sets 2-unit boxes end to end, starting at d = 1 so the first begins exactly at `from`. An
  // outer west run is 82.6 long and gets 41 boxes, centred at 1 to 81. The two ends must differ,
  // or the division by length fails.
  auto run = [&](glm::vec3 from, glm::vec3 to, bool alongX) {
    const float length = glm::length(to - from);
    const glm::vec3 step = (to - from) / length;
    int i = 0;
    for (float d = 1.0f; d < length; d += 2.0f, ++i) {
      glm::mat4 t = glm::translate(glm::mat4(1.0f), from + step * d + glm::vec3(0.0f, 0.03f, 0.0f));
      // The box is modelled with its length along z, so runs along x need a quarter turn.
      if (alongX) t = glm::rotate(t, glm::radians(90.0f), {0, 1, 0});
      stripes[static_cast<std::size_t>(i % 2)].push_back({.mesh = kerb.get(), .transform = t});
    }
  };
  for (const float side : {-1.0f, 1.0f}) {
    // The 0.3 is half a kerb's width, so the kerbs touch the paving without covering it: 56.3
    // outside and 43.7 inside in x.
    const float outX = kHalfX + 0.5f * kRoadWidth + 0.3f, inX = kHalfX - 0.5f * kRoadWidth - 0.3f;
    const float outZ = kHalfZ + 0.5f * kRoadWidth + 0.3f, inZ = kHalfZ - 0.5f * kRoadWidth - 0.3f;
    run({side * outX, 0.0f, -outZ}, {side * outX, 0.0f, outZ}, false);
    run({side * inX, 0.0f, -inZ}, {side * inX, 0.0f, inZ}, false);
    run({-outX, 0.0f, side * outZ}, {outX, 0.0f, side * outZ}, true);
    run({-inX, 0.0f, side * inZ}, {inX, 0.0f, side * inZ}, true);
  }
  // The order matches the stripe index, so each run starts with red.
  const glm::vec3 kerbColours[] = {{0.95f, 0.12f, 0.12f}, {0.97f, 0.97f, 0.97f}};
  for (std::size_t c = 0; c < 2; ++c)
    scene.CreateObject("Kerbs")
        .AddComponent<MeshRenderer>(MeshBuilder::Merge(stripes[c]), LevelPaint(kerbColours[c], 0.2f))
        .castShadows = false;

  // Cones round the outside of each corner.
  for (const float sx : {-1.0f, 1.0f})
    for (const float sz : {-1.0f, 1.0f})
      for (int i = 0; i < 5; ++i) {
        // Five cones at 0, 22.5, 45, 67.5 and 90 degrees on a radius of 8.2 round the centreline's
        // corner. The signs sx and sz mirror the same quarter circle into all four corners.
        const float a = glm::radians(static_cast<float>(i) * 22.5f);
        const float r = 0.5f * kRoadWidth + 2.2f;
        Cone(scene, {sx * (kHalfX + r * std::cos(a)), 0.0f, sz * (kHalfZ + r * std::sin(a))});
      }
}

void CarPark(Scene& scene) {
  Slab(scene, "ToyCarPark", {18.0f, 0.02f, 16.0f}, {-35.0f, 0.015f, -20.0f}, LevelPaint({0.98f, 0.80f, 0.20f}, 0.05f));
  // The bays are 3.2 apart and the middle one, z = −20, is the task's bay; the cars below fill its
  // neighbours. These z values must follow kBayWS.z if it changes.
  for (const float z : {-23.2f, -20.0f, -16.8f}) BayLines(scene, {kBayWS.x, 0.03f, z}, 90.0f, kBayWidth, kBayLength);
  BoxCar(scene, {kBayWS.x + 0.4f, 0.0f, -23.2f}, 90.0f, {0.10f, 0.70f, 0.95f});
  BoxCar(scene, {kBayWS.x + 0.4f, 0.0f, -16.8f}, 90.0f, {0.95f, 0.30f, 0.70f});
  for (const float z : {-27.0f, -13.0f}) Cone(scene, {-40.0f, 0.0f, z});
  Block(scene, "CarParkWall", {1.0f, 1.0f, 16.0f}, {-25.5f, 0.0f, -20.0f}, LevelPaint({0.20f, 0.55f, 0.95f}, 0.2f));
}

void Town(Scene& scene) {
  // n runs on through the three house loops, so the colours continue from one row to the next.
  // Since n % 6 fixes n % 3, a wall colour goes with the same roof every time.
  const glm::vec3 walls[] = {{1.0f, 0.35f, 0.35f},  {0.30f, 0.60f, 1.0f},  {1.0f, 0.85f, 0.20f},
                             {0.55f, 0.90f, 0.35f}, {0.95f, 0.55f, 0.95f}, {1.0f, 0.60f, 0.20f}};
  const glm::vec3 roofs[] = {{0.20f, 0.35f, 0.95f}, {0.95f, 0.20f, 0.25f}, {0.15f, 0.75f, 0.45f}};
  int n = 0;
  // Blocky houses inside the circuit, round a green with trees, leaving the car park's corner free.
  for (float x = -33.0f; x <= 33.0f; x += 11.0f)
    for (const float z : {-20.0f, 20.0f}) {
      // Counted before the skip, so the empty plots at x = −33 and −22 still use up a colour and a
      // height.
      ++n;
      if (x < -20.0f && z < 0.0f) continue;
      // Heights cycle through 4, 5.5 and 7. Both inner rows face outwards, towards their side of
      // the road.
      House(scene, {7.0f, 4.0f + static_cast<float>(n % 3) * 1.5f, 7.0f}, {x, 0.0f, z}, walls[n % 6], roofs[n % 3],
            z < 0.0f ? 180.0f : 0.0f);
    }
  for (float x = -20.0f; x <= 20.0f; x += 10.0f) Tree(scene, {x, 0.0f, 0.0f}, {0.20f, 0.85f, 0.30f}, 1.2f);
  // Outside the circuit, a ring of houses facing it.
  for (float x = -60.0f; x <= 60.0f; x += 15.0f)
    for (const float side : {-1.0f, 1.0f}) {
      ++n;
      House(scene, {8.0f, 5.0f, 8.0f}, {x, 0.0f, side * (kHalfZ + 18.0f)}, walls[n % 6], roofs[n % 3],
            side > 0.0f ? 180.0f : 0.0f);
    }
  // This gives z = −25, −9, 7 and 23, since the next step, 39, is past the limit.
  for (float z = -25.0f; z <= 25.0f; z += 16.0f)
    for (const float side : {-1.0f, 1.0f}) {
      ++n;
      House(scene, {8.0f, 5.0f, 8.0f}, {side * (kHalfX + 18.0f), 0.0f, z}, walls[n % 6], roofs[n % 3],
            side > 0.0f ? 270.0f : 90.0f);
    }
  // A low fence well outside, so the car cannot wander off.
  const auto fence = LevelPaint({1.0f, 1.0f, 1.0f}, 0.2f);
  // At 80 by 65 the fence stands behind the outer houses, whose centres are at 68 and 53.
  const float fx = kHalfX + 30.0f, fz = kHalfZ + 30.0f;
  for (const float side : {-1.0f, 1.0f}) {
    Block(scene, "Fence", {0.4f, 1.0f, 2.0f * fz}, {side * fx, 0.0f, 0.0f}, fence);
    Block(scene, "Fence", {2.0f * fx, 1.0f, 0.4f}, {0.0f, 0.0f, side * fz}, fence);
  }
}

}  // namespace

// Plan is evaluated here, while the scenery goes in as a callback because it needs the scene.
void BuildToyTown(platform::SceneStages& stages) {
  AddDrivingLevelStages(stages, Plan(), [](Scene& scene) {
    Circuit(scene);
    CarPark(scene);
    Town(scene);
  });
}

}  // namespace content
