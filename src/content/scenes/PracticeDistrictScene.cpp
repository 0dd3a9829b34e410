#include "content/scenes/PracticeDistrictScene.h"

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

// The district's plan, metres: the main street runs north (+z) along x = 0, the cross street east
// along z = 40; the car park lies east of the main street, its bays in a row along its east hedge.
constexpr float kStreetWidth = 12.0f;
constexpr float kCrossZ = 40.0f;
constexpr float kEdge = 70.0f;         // the fence round the district
constexpr float kBayRowX = 29.8f;      // the centre of the car park's bays
constexpr float kBaySurfaceY = 0.03f;  // over the lot's slab
constexpr float kFirstBayZ = -18.0f;
constexpr float kParallelZ = kCrossZ + 0.5f * kStreetWidth - 0.5f * kBayWidth - 0.1f;

float RowZ(int bay) { return kFirstBayZ + static_cast<float>(bay) * kBayWidth; }

parking::ParkingPlace Place(glm::vec3 bayWS, float heading, glm::vec3 targetWS) {
  return {.bayWS = bayWS, .heading = heading, .xAngle = -90.0f, .targetWS = targetWS};
}

DrivingLevelDef Plan() {
  DrivingLevelDef def;
  def.environment = {.fogStart = 90.0f, .fogEnd = 400.0f, .shadowDistance = 60.0f, .farClip = 450.0f};
  def.carStart = {{0.0f, 0.0f, -45.0f}, 0.0f};
  def.tasks = {
      Place({kBayRowX, kBaySurfaceY, RowZ(3)}, 90.0f, {14.0f, 0.0f, RowZ(3)}),
      Place({kBayRowX, kBaySurfaceY, RowZ(6)}, 90.0f, {14.0f, 0.0f, RowZ(6)}),
      Place({24.0f, kBaySurfaceY, kParallelZ}, 90.0f, {24.0f, 0.0f, kCrossZ - 3.0f}),
  };
  def.taskNames = {"NOSE IN", "REVERSE IN", "PARALLEL PARK"};
  def.taskHints = {"In the car park ahead on the right", "Further along the same row, between two cars",
                   "Turn right at the crossing, then the kerb on your left"};
  def.safePoints = {def.carStart, {{0.0f, 0.0f, 10.0f}, 0.0f}, {{-30.0f, 0.0f, kCrossZ - 3.0f}, 90.0f}};
  def.areaMin = glm::vec2(-kEdge - 5.0f);
  def.areaMax = glm::vec2(kEdge + 5.0f);
  def.lowestY = -10.0f;
  def.completeTitle = "DISTRICT DONE!";
  def.completeSubtitle = "THREE BAYS, THREE WAYS";
  def.end = LevelEnd::NextLevel;
  return def;
}

void Streets(Scene& scene) {
  LevelGround(scene, 400.0f, {0.36f, 0.52f, 0.30f});
  const auto asphalt = LevelPaint({0.20f, 0.21f, 0.23f}, 0.05f);
  const auto pavement = LevelPaint({0.62f, 0.62f, 0.60f}, 0.02f);
  const float length = 2.0f * kEdge;
  Slab(scene, "MainStreet", {kStreetWidth, 0.02f, length}, {0.0f, 0.01f, 0.0f}, asphalt);
  Slab(scene, "CrossStreet", {length, 0.02f, kStreetWidth}, {0.0f, 0.012f, kCrossZ}, asphalt);
  for (const float side : {-1.0f, 1.0f}) {
    Slab(scene, "Pavement", {3.0f, 0.02f, length}, {side * (0.5f * kStreetWidth + 1.5f), 0.008f, 0.0f}, pavement);
    Slab(scene, "Pavement", {length, 0.02f, 3.0f}, {0.0f, 0.009f, kCrossZ + side * (0.5f * kStreetWidth + 1.5f)},
         pavement);
  }
  // Dashed centre lines, merged into one mesh, not across the junction.
  const MeshRef dash = MeshBuilder::Box({0.2f, 0.02f, 2.5f});
  std::vector<MeshPart> dashes;
  for (float z = -kEdge + 3.0f; z < kEdge; z += 6.0f) {
    if (std::abs(z - kCrossZ) < 9.0f) continue;
    dashes.push_back({.mesh = dash.get(), .transform = glm::translate(glm::mat4(1.0f), {0.0f, 0.03f, z})});
  }
  for (float x = -kEdge + 3.0f; x < kEdge; x += 6.0f) {
    if (std::abs(x) < 9.0f) continue;
    glm::mat4 t = glm::translate(glm::mat4(1.0f), {x, 0.032f, kCrossZ});
    dashes.push_back({.mesh = dash.get(), .transform = glm::rotate(t, glm::radians(90.0f), {0, 1, 0})});
  }
  scene.CreateObject("CentreLines")
      .AddComponent<MeshRenderer>(MeshBuilder::Merge(dashes), LevelPaint({0.95f, 0.95f, 0.92f}, 0.0f))
      .castShadows = false;
}

void CarPark(Scene& scene) {
  Slab(scene, "CarPark", {28.0f, 0.02f, 34.0f}, {20.0f, 0.015f, -3.0f}, LevelPaint({0.40f, 0.41f, 0.43f}, 0.05f));
  for (int bay = 0; bay < 9; ++bay) BayLines(scene, {kBayRowX, 0.03f, RowZ(bay)}, 90.0f, kBayWidth, kBayLength);
  Block(scene, "Hedge", {1.2f, 1.3f, 34.0f}, {34.6f, 0.0f, -3.0f}, LevelPaint({0.18f, 0.40f, 0.16f}, 0.05f));
  // Neighbours: the first bay has room on both sides, the second is between two cars.
  const glm::vec3 colours[] = {{0.80f, 0.10f, 0.10f},
                               {0.15f, 0.35f, 0.80f},
                               {0.90f, 0.90f, 0.88f},
                               {0.10f, 0.10f, 0.12f},
                               {0.85f, 0.65f, 0.10f}};
  const int taken[] = {0, 1, 5, 7, 8};
  for (int i = 0; i < 5; ++i) BoxCar(scene, {kBayRowX + 0.4f, 0.0f, RowZ(taken[i])}, 90.0f, colours[i]);
  // At the kerb of the cross street, the parallel bay between two parked cars.
  BayLines(scene, {24.0f, 0.035f, kParallelZ}, 90.0f, kBayWidth, kBayLength);
  BoxCar(scene, {16.8f, 0.0f, kParallelZ}, 90.0f, {0.25f, 0.55f, 0.30f});
  BoxCar(scene, {31.2f, 0.0f, kParallelZ}, 90.0f, {0.55f, 0.20f, 0.60f});
}

void Houses(Scene& scene) {
  const glm::vec3 walls[] = {{0.85f, 0.80f, 0.72f}, {0.62f, 0.68f, 0.78f}, {0.78f, 0.55f, 0.45f},
                             {0.90f, 0.90f, 0.88f}, {0.70f, 0.75f, 0.62f}, {0.80f, 0.70f, 0.50f}};
  const glm::vec3 roofs[] = {{0.55f, 0.22f, 0.16f}, {0.30f, 0.32f, 0.36f}, {0.45f, 0.28f, 0.20f}};
  int n = 0;
  // West of the main street, facing it; north of the cross street, facing it.
  for (float z = -60.0f; z <= 60.0f; z += 16.0f, ++n) {
    if (std::abs(z - kCrossZ) < 10.0f) continue;
    House(scene, {10.0f, 6.0f + static_cast<float>(n % 3) * 2.0f, 10.0f}, {-18.0f, 0.0f, z}, walls[n % 6], roofs[n % 3],
          90.0f);
  }
  for (float x = -60.0f; x <= 60.0f; x += 16.0f, ++n) {
    if (std::abs(x) < 10.0f) continue;
    House(scene, {10.0f, 6.0f + static_cast<float>(n % 3) * 2.0f, 10.0f}, {x, 0.0f, kCrossZ + 18.0f}, walls[n % 6],
          roofs[n % 3], 180.0f);
  }
  // South-east, past the car park, and a few trees along the streets.
  for (float z = -60.0f; z <= -30.0f; z += 15.0f, ++n)
    House(scene, {10.0f, 7.0f, 10.0f}, {20.0f, 0.0f, z}, walls[n % 6], roofs[n % 3], 270.0f);
  for (float z = -55.0f; z <= 25.0f; z += 20.0f) Tree(scene, {-10.5f, 0.0f, z}, {0.22f, 0.48f, 0.20f});
  // The fence round the district.
  const auto fence = LevelPaint({0.55f, 0.45f, 0.35f}, 0.05f);
  for (const float side : {-1.0f, 1.0f}) {
    Block(scene, "Fence", {0.4f, 1.2f, 2.0f * kEdge}, {side * kEdge, 0.0f, 0.0f}, fence);
    Block(scene, "Fence", {2.0f * kEdge, 1.2f, 0.4f}, {0.0f, 0.0f, side * kEdge}, fence);
  }
}

}  // namespace

void BuildPracticeDistrict(platform::SceneStages& stages) {
  AddDrivingLevelStages(stages, Plan(), [](Scene& scene) {
    Streets(scene);
    CarPark(scene);
    Houses(scene);
  });
}

}  // namespace content
