/*
 * Builds a small drivable world in code and registers it as six stages: light and camera, ground
 * and crossing roads, parking lot, buildings and trees, HUD, and car spawner. Solid places a drawn
 * mesh, and Obstacle gives such an object a box collider and the obstacle tag, so scenery that
 * skips Obstacle is drawn without a box to hit. The stages hand no objects to one another. They
 * agree through fixed world coordinates instead, so moving a road also means moving its markings
 * and the gap left in the trees.
 */
#include "content/scenes/DrivingTestScene.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/cars/DriveKit.h"
#include "content/scenes/CarSpawner.h"
#include "content/scenes/DrivingEnvironment.h"
#include "content/scenes/SceneTable.h"
#include "content/ui/Widgets.h"
#include "driving/DriveHud.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "state/ContentNames.h"

namespace content {

namespace {

using namespace platform::render;
using platform::Scene;
using platform::SceneObject;

// An opaque material of the track's look.
std::shared_ptr<Material> Paint(glm::vec3 colour, float specular = 0.1f, float shininess = 24.0f) {
  // The fourth colour component is fixed at 1, so a colour passed in here cannot make a
  // see-through material.
  return NewMaterial(glm::vec4(colour, 1.0f), specular, shininess);
}

// Places a mesh with a position and a turn about the vertical axis, and adds a renderer but no
// collider. The position is that of the mesh's origin, so callers lift things by half their
// height: a 2 m crate is placed at y = 1.
SceneObject& Solid(Scene& scene, const char* name, MeshRef mesh, MaterialRef material, glm::vec3 position,
                   float headingDegrees = 0.0f) {
  SceneObject& object = scene.CreateObject(name);
  object.transform().SetPosition(position);
  object.transform().SetEulerAngles({0.0f, headingDegrees, 0.0f});
  object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

// A solid the car bumps into: a box collider of `size` (metres, before the object's scale), tagged as
// an obstacle.
SceneObject& Obstacle(SceneObject& object, glm::vec3 size) {
  object.SetTag(std::string(state::kObstacleTag));
  // The box is not worked out from the mesh, so whoever changes a mesh must change the size given
  // here as well. A post of radius 0.15 and height 1 passes {0.3, 1.0, 0.3}.
  object.AddComponent<platform::physics::BoxCollider>().size = size;
  return object;
}

// Deterministic scatter for the buildings.
float Unit(std::uint32_t n) {
  // An integer hash: the same n gives the same number on each run, so the town looks alike every
  // time. The multiplications may overflow, which for unsigned integers simply wraps. The low 16
  // bits divided by 65535 give a value from 0 to 1, both ends included.
  n = (n ^ 61U) ^ (n >> 16);
  n *= 9U;
  n ^= n >> 4;
  n *= 0x27d4eb2dU;
  n ^= n >> 15;
  return static_cast<float>(n & 0xffffU) / 65535.0f;
}

// The camera starts 7.5 m behind the car's start and 3 m up, at (3, 3, -37.5), using the same
// constants as the spawner so that the two move together. Fog is complete at 450 m, well before
// the far clip at 600 m, so distant things fade out instead of being cut off.
void Environment(Scene& scene) {
  DrivingEnvironment(scene, {.fogStart = 80.0f,
                             .fogEnd = 450.0f,
                             .shadowDistance = 80.0f,
                             .sunEulerDegrees = {50.0f, -35.0f, 0.0f},
                             .cameraPositionWS = {kCarStartX, 3.0f, kCarStartZ - 7.5f},
                             .cameraEulerDegrees = {12.0f, 0.0f, 0.0f},
                             .farClip = 600.0f});
}

void Ground(Scene& scene) {
  const MeshRef groundMesh = MeshBuilder::Plane({800.0f, 800.0f}, {8, 8});
  SceneObject& ground = Solid(scene, "Ground", groundMesh, Paint({0.36f, 0.52f, 0.30f}, 0.02f), {0.0f, 0.0f, 0.0f});
  // The collider uses the very mesh that is drawn. The roads and markings below are drawn only and
  // get no collider of their own.
  ground.AddComponent<platform::physics::MeshCollider>().mesh = groundMesh;
  // Two roads crossing, with dashed centre lines merged into one mesh.
  const auto asphalt = Paint({0.20f, 0.21f, 0.23f}, 0.05f);
  // The road tops differ by a centimetre, 0.10 here and 0.11 for the crossing road. At equal
  // heights the two surfaces would flicker where they overlap.
  Solid(scene, "RoadNorthSouth", MeshBuilder::Box({12.0f, 0.1f, 800.0f}), asphalt, {0.0f, 0.05f, 0.0f});
  Solid(scene, "RoadEastWest", MeshBuilder::Box({800.0f, 0.1f, 12.0f}), asphalt, {0.0f, 0.06f, 40.0f});
  // MeshPart takes a raw pointer to this mesh, so the named reference must stay alive until Merge
  // has run.
  const MeshRef dash = MeshBuilder::Box({0.25f, 0.02f, 3.0f});
  std::vector<MeshPart> dashes;
  // Dashes sit 6 m apart along z, from -360 to 360. The crossing road covers z 34 to 46, and
  // leaving out 5 to 8 drops those at 30, 36, 42 and 48, so the paint stops a little before the
  // junction on both sides.
  for (int i = -60; i <= 60; ++i) {
    if (i >= 5 && i <= 8) continue;  // not across the junction
    dashes.push_back({.mesh = dash.get(),
                      .transform = glm::translate(glm::mat4(1.0f), {0.0f, 0.11f, static_cast<float>(i) * 6.0f})});
  }
  // The same dash turned a quarter to lie along x, and a centimetre higher because this road is
  // higher. Leaving out 0 keeps the middle of the junction bare.
  for (int i = -60; i <= 60; ++i) {
    if (i == 0) continue;
    glm::mat4 t = glm::translate(glm::mat4(1.0f), {static_cast<float>(i) * 6.0f, 0.12f, 40.0f});
    dashes.push_back({.mesh = dash.get(), .transform = glm::rotate(t, glm::radians(90.0f), {0, 1, 0})});
  }
  Solid(scene, "RoadMarkings", MeshBuilder::Merge(dashes), Paint({0.95f, 0.95f, 0.92f}, 0.0f), {0, 0, 0});
}

// The lot spans x 9 to 35 and z -4 to 12, beside the main road, whose edge is at x = 6. Its top is
// at 0.12, and the paint is layered above that: lines up to 0.14, the yellow bay up to 0.145, so
// that no two tops share a height.
void ParkingLot(Scene& scene) {
  Solid(scene, "Lot", MeshBuilder::Box({26.0f, 0.12f, 16.0f}), Paint({0.42f, 0.43f, 0.45f}, 0.05f),
        {22.0f, 0.06f, 4.0f});
  const MeshRef line = MeshBuilder::Box({0.15f, 0.02f, 5.5f});
  std::vector<MeshPart> lines;
  // Eight lines, 3 m apart from x = 11 to x = 32, mark off seven spaces.
  for (int i = 0; i <= 7; ++i)
    lines.push_back(
        {.mesh = line.get(),
         .transform = glm::translate(glm::mat4(1.0f), {11.0f + static_cast<float>(i) * 3.0f, 0.13f, 8.5f})});
  Solid(scene, "BayLines", MeshBuilder::Merge(lines), Paint({0.95f, 0.95f, 0.95f}, 0.0f), {0, 0, 0});
  // The one bay to park in, marked in yellow.
  auto bay = Paint({1.0f, 0.78f, 0.10f}, 0.0f);
  bay->emissive = {0.35f, 0.25f, 0.0f};
  bay->emissiveOn = true;
  Solid(scene, "Bay", MeshBuilder::Box({2.6f, 0.02f, 5.2f}), bay, {20.5f, 0.135f, 8.5f});

  // A parked car made of boxes and wheels, and a few posts.
  SceneObject& car = Solid(scene, "ParkedCar", MeshBuilder::Box({1.8f, 0.7f, 4.2f}),
                           Paint({0.80f, 0.10f, 0.10f}, 0.6f, 64.0f), {26.5f, 0.75f, 8.5f});
  // The collider is taller than the 0.7 m body it belongs to: 1.3 m about the same centre reaches
  // from 0.1 to 1.4, which takes in most of the wheels and the lower cabin. The cabin and wheels
  // have no colliders themselves.
  Obstacle(car, {1.8f, 1.3f, 4.2f});
  // As children of the car, the cabin and wheels are placed relative to its centre and follow it
  // if it is moved.
  SceneObject& cabin = scene.CreateObject("ParkedCarCabin", &car);
  cabin.transform().SetLocalPosition({0.0f, 0.6f, -0.3f});
  cabin.AddComponent<MeshRenderer>(MeshBuilder::Box({1.6f, 0.55f, 2.2f}), Paint({0.12f, 0.16f, 0.22f}, 0.8f, 96.0f));
  const MeshRef wheel = MeshBuilder::Wheel(0.36f, 0.25f);
  const auto rubber = Paint({0.06f, 0.06f, 0.07f}, 0.1f);
  const glm::vec3 wheelSpots[] = {
      {-0.85f, -0.38f, 1.35f}, {0.85f, -0.38f, 1.35f}, {-0.85f, -0.38f, -1.35f}, {0.85f, -0.38f, -1.35f}};
  for (const glm::vec3& spot : wheelSpots) {
    SceneObject& w = scene.CreateObject("Wheel", &car);
    w.transform().SetLocalPosition(spot);
    w.AddComponent<MeshRenderer>(wheel, rubber);
  }
  const auto yellow = Paint({0.95f, 0.75f, 0.10f}, 0.2f);
  // Posts stand 6 m apart from x = 9.5 to x = 33.5, half a metre outside the lot's edge at z = -4.
  for (int i = 0; i < 5; ++i)
    Obstacle(Solid(scene, "Post", MeshBuilder::Cylinder(0.15f, 1.0f, 12), yellow,
                   {9.5f + static_cast<float>(i) * 6.0f, 0.5f, -4.5f}),
             {0.3f, 1.0f, 0.3f});
}

// Two rows of eight blocks, one on each side of the main road, then trees and loose shapes. Sizes
// come from Unit, so they vary between blocks yet stay the same from run to run.
void Buildings(Scene& scene) {
  const glm::vec3 facades[] = {{0.85f, 0.80f, 0.72f}, {0.62f, 0.68f, 0.78f}, {0.78f, 0.55f, 0.45f},
                               {0.90f, 0.90f, 0.88f}, {0.55f, 0.60f, 0.58f}, {0.80f, 0.70f, 0.50f}};
  const MeshRef unit = MeshBuilder::Box({1.0f, 1.0f, 1.0f});
  // This counter runs on through both rows, 1 to 16. The offsets 50 and 100 below keep the seeds
  // for depth and height apart from those for width, so the three sizes do not follow one another.
  std::uint32_t n = 1;
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 8; ++i, ++n) {
      const float width = 10.0f + Unit(n) * 10.0f;
      const float depth = 10.0f + Unit(n + 50) * 8.0f;
      const float height = 8.0f + Unit(n + 100) * 30.0f;
      const float side = row == 0 ? -1.0f : 1.0f;
      // Half the depth is added so that the face towards the road lines up whatever the depth: at
      // x = -24 on the left, and at x = 52 on the right, where the extra 28 m leaves room for the
      // lot. Rows step 24 m along z and a block is at most 20 m wide, so neighbours keep at least
      // 4 m between them.
      const glm::vec3 at{side * (24.0f + depth * 0.5f + (row == 1 ? 28.0f : 0.0f)), height * 0.5f,
                         -90.0f + static_cast<float>(i) * 24.0f};
      SceneObject& b = Solid(scene, "Building", unit, Paint(facades[n % 6], 0.05f), at);
      // Depth goes on x and width on z, because the blocks face the road from the side. The mesh
      // and the collider are both unit cubes, so this one scale sizes them together.
      b.transform().SetLocalScale({depth, height, width});
      Obstacle(b, {1.0f, 1.0f, 1.0f});
    }
  }
  // Trees along the road.
  const MeshRef trunk = MeshBuilder::Cylinder(0.25f, 2.4f, 10);
  const MeshRef crown = MeshBuilder::Sphere(1.6f, 16, 10);
  const auto bark = Paint({0.40f, 0.27f, 0.16f}, 0.0f);
  const auto leaves = Paint({0.22f, 0.48f, 0.20f}, 0.05f);
  for (int i = -6; i <= 6; ++i) {
    // Tree 3 would stand at z = 42, in the middle of the crossing road.
    if (i == 3) continue;
    SceneObject& tree = Solid(scene, "Tree", trunk, bark, {-9.0f, 1.2f, static_cast<float>(i) * 14.0f});
    Obstacle(tree, {0.5f, 2.4f, 0.5f});
    // The crown is a child of the trunk and gets no collider, so a car can hit the trunk but not
    // the leaves.
    SceneObject& top = scene.CreateObject("TreeCrown", &tree);
    top.transform().SetLocalPosition({0.0f, 2.3f, 0.0f});
    top.AddComponent<MeshRenderer>(crown, leaves);
  }
  // A few shapes to show light and shadow.
  // A few shapes to show light and shadow, off the road.
  Obstacle(
      Solid(scene, "Ball", MeshBuilder::Sphere(1.5f), Paint({0.15f, 0.45f, 0.95f}, 0.7f, 80.0f), {-14.0f, 1.5f, 10.0f}),
      {3.0f, 3.0f, 3.0f});
  Obstacle(Solid(scene, "Drum", MeshBuilder::Cylinder(1.0f, 2.5f), Paint({0.95f, 0.45f, 0.10f}, 0.4f),
                 {-13.0f, 1.25f, 16.0f}),
           {2.0f, 2.5f, 2.0f});
  Obstacle(Solid(scene, "Crate", MeshBuilder::Box({2.0f, 2.0f, 2.0f}), Paint({0.70f, 0.55f, 0.30f}, 0.1f),
                 {-16.0f, 1.0f, 20.0f}, 30.0f),
           {2.0f, 2.0f, 2.0f});
}

// Makes the canvas, puts DriveHud on it and gives that component the labels it needs. Both labels
// start out empty.
void Hud(Scene& scene) {
  using namespace platform::ui;
  using namespace content::ui;
  Canvas& canvas = MakeCanvas(scene, {.name = "HudCanvas"});
  auto& hud = canvas.object().AddComponent<driving::DriveHud>();
  // The button callbacks run long after this function returns, so they hold a Ref and test it
  // before use instead of keeping a plain reference.
  platform::Ref<driving::DriveHud> hudRef = hud;
  platform::ui::Image& info =
      MakePanel(canvas.object(), {.name = "CarPanel",
                                  .rect = {.anchor = Anchor::TopLeft, .position = {30, 30}, .size = {820, 200}},
                                  .color = glm::vec4(0.03f, 0.05f, 0.10f, 0.70f),
                                  .cornerRadius = 28.0f});
  // The name is 540 wide to fit between the two arrow buttons, which leave 820 - 2 * (16 + 110) =
  // 568 of the panel.
  hud.carNameText = MakeLabel(info.object(), {.name = "CarNameText",
                                              .rect = {.anchor = Anchor::Top, .position = {0, 16}, .size = {540, 64}},
                                              .text = "",
                                              .fontSize = 44,
                                              .color = glm::vec4(1.0f, 0.8f, 0.2f, 1.0f)});
  MakeButton(info.object(), {.name = "PreviousCarButton",
                             .rect = {.anchor = Anchor::TopLeft, .position = {16, 14}, .size = {110, 70}},
                             .style = Style::Secondary,
                             .label = "<",
                             .onClick = [hudRef] {
                               if (hudRef) hudRef->PreviousCar();
                             }});
  MakeButton(info.object(), {.name = "NextCarButton",
                             .rect = {.anchor = Anchor::TopRight, .position = {-16, 14}, .size = {110, 70}},
                             .style = Style::Secondary,
                             .label = ">",
                             .onClick = [hudRef] {
                               if (hudRef) hudRef->NextCar();
                             }});
  MakeLabel(info.object(), {.name = "HelpText",
                            .rect = {.anchor = Anchor::Top, .position = {0, 110}, .size = {780, 70}},
                            .text = "W / S gas and brake, A / D steer, SPACE handbrake",
                            .fontSize = 28,
                            .bold = false});
  hud.speedText =
      MakeLabel(canvas.object(), {.name = "SpeedText",
                                  .rect = {.anchor = Anchor::BottomRight, .position = {-40, -30}, .size = {420, 120}},
                                  .text = "",
                                  .fontSize = 80,
                                  .align = TextAlign::Right});
  // Copied into the callback as a pointer, since nothing local to this function may be captured by
  // reference.
  platform::Engine* engine = &scene.engine();
  MakeButton(canvas.object(), {.name = "MenuButton",
                               .rect = {.anchor = Anchor::TopRight, .position = {-30, 30}, .size = {260, 100}},
                               .style = Style::Secondary,
                               .label = "MENU",
                               .onClick = [engine] { engine->scenes().LoadScene(state::kMainMenuScene); }});
}

// The spawner holding every car template, drivable and nothing more, placed at the start of the road.
void Spawner(Scene& scene) {
  AddCarSpawner(scene, {.kits = {cars::DriveKit}, .positionWS = {kCarStartX, 0.0f, kCarStartZ}});
}

}  // namespace

// The functions are handed over, not called here. A new part of the track needs the same
// signature, taking a Scene&, and its own Add.
void BuildDrivingTest(platform::SceneStages& stages) {
  stages.Add(Environment);
  stages.Add(Ground);
  stages.Add(ParkingLot);
  stages.Add(Buildings);
  stages.Add(Hud);
  stages.Add(Spawner);
}

}  // namespace content
