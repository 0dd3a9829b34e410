#include "content/scenes/SandboxScene.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/scenes/SceneTable.h"
#include "driving/FreeCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Widgets.h"

namespace content {

namespace {

using namespace platform::render;
using platform::Scene;
using platform::SceneObject;

MaterialRef Paint(glm::vec3 colour, float specular = 0.1f, float shininess = 24.0f) {
  auto m = std::make_shared<Material>();
  m->baseColor = glm::vec4(colour, 1.0f);
  m->specularStrength = specular;
  m->shininess = shininess;
  return m;
}

SceneObject& Solid(Scene& scene, const char* name, MeshRef mesh, MaterialRef material, glm::vec3 position,
                   float headingDegrees = 0.0f) {
  SceneObject& object = scene.CreateObject(name);
  object.transform().SetPosition(position);
  object.transform().SetEulerAngles({0.0f, headingDegrees, 0.0f});
  object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

// Deterministic scatter for the buildings.
float Unit(std::uint32_t n) {
  n = (n ^ 61U) ^ (n >> 16);
  n *= 9U;
  n ^= n >> 4;
  n *= 0x27d4eb2dU;
  n ^= n >> 15;
  return static_cast<float>(n & 0xffffU) / 65535.0f;
}

void Environment(Scene& scene) {
  auto& settings = scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
  settings.fogStart = 80.0f;
  settings.fogEnd = 450.0f;
  settings.shadowDistance = 80.0f;
  SceneObject& sun = scene.CreateObject("Sun");
  sun.transform().SetEulerAngles({50.0f, -35.0f, 0.0f});
  sun.AddComponent<Light>();

  SceneObject& eye = scene.CreateObject("SandboxCamera");
  eye.transform().SetPosition({-6.0f, 10.0f, -22.0f});
  eye.transform().SetEulerAngles({16.0f, 44.0f, 0.0f});
  auto& camera = eye.AddComponent<Camera>();
  camera.farClip = 600.0f;
  eye.AddComponent<driving::FreeCamera>();
}

void Ground(Scene& scene) {
  Solid(scene, "Ground", MeshBuilder::Plane({800.0f, 800.0f}, {8, 8}), Paint({0.36f, 0.52f, 0.30f}, 0.02f),
        {0.0f, 0.0f, 0.0f});
  // Two roads crossing, with dashed centre lines merged into one mesh.
  const auto asphalt = Paint({0.20f, 0.21f, 0.23f}, 0.05f);
  Solid(scene, "RoadNorthSouth", MeshBuilder::Box({12.0f, 0.1f, 800.0f}), asphalt, {0.0f, 0.05f, 0.0f});
  Solid(scene, "RoadEastWest", MeshBuilder::Box({800.0f, 0.1f, 12.0f}), asphalt, {0.0f, 0.06f, 40.0f});
  const MeshRef dash = MeshBuilder::Box({0.25f, 0.02f, 3.0f});
  std::vector<MeshPart> dashes;
  for (int i = -60; i <= 60; ++i) {
    if (i >= 5 && i <= 8) continue;  // not across the junction
    dashes.push_back({.mesh = dash.get(),
                      .transform = glm::translate(glm::mat4(1.0f), {0.0f, 0.11f, static_cast<float>(i) * 6.0f})});
  }
  for (int i = -60; i <= 60; ++i) {
    if (i == 0) continue;
    glm::mat4 t = glm::translate(glm::mat4(1.0f), {static_cast<float>(i) * 6.0f, 0.12f, 40.0f});
    dashes.push_back({.mesh = dash.get(), .transform = glm::rotate(t, glm::radians(90.0f), {0, 1, 0})});
  }
  Solid(scene, "RoadMarkings", MeshBuilder::Merge(dashes), Paint({0.95f, 0.95f, 0.92f}, 0.0f), {0, 0, 0});
}

void ParkingLot(Scene& scene) {
  Solid(scene, "Lot", MeshBuilder::Box({26.0f, 0.12f, 16.0f}), Paint({0.42f, 0.43f, 0.45f}, 0.05f),
        {22.0f, 0.06f, 4.0f});
  const MeshRef line = MeshBuilder::Box({0.15f, 0.02f, 5.5f});
  std::vector<MeshPart> lines;
  for (int i = 0; i <= 7; ++i)
    lines.push_back({.mesh = line.get(),
                     .transform = glm::translate(glm::mat4(1.0f), {11.0f + static_cast<float>(i) * 3.0f, 0.13f, 8.5f})});
  Solid(scene, "BayLines", MeshBuilder::Merge(lines), Paint({0.95f, 0.95f, 0.95f}, 0.0f), {0, 0, 0});
  // The one bay to park in, marked in yellow.
  auto bay = Paint({1.0f, 0.78f, 0.10f}, 0.0f);
  bay->emissive = {0.35f, 0.25f, 0.0f};
  bay->emissiveOn = true;
  Solid(scene, "Bay", MeshBuilder::Box({2.6f, 0.02f, 5.2f}), bay, {20.5f, 0.135f, 8.5f});

  // A parked car made of boxes and wheels, and a few posts.
  SceneObject& car = Solid(scene, "ParkedCar", MeshBuilder::Box({1.8f, 0.7f, 4.2f}), Paint({0.80f, 0.10f, 0.10f}, 0.6f, 64.0f),
                           {26.5f, 0.75f, 8.5f});
  SceneObject& cabin = scene.CreateObject("ParkedCarCabin", &car);
  cabin.transform().SetLocalPosition({0.0f, 0.6f, -0.3f});
  cabin.AddComponent<MeshRenderer>(MeshBuilder::Box({1.6f, 0.55f, 2.2f}), Paint({0.12f, 0.16f, 0.22f}, 0.8f, 96.0f));
  const MeshRef wheel = MeshBuilder::Wheel(0.36f, 0.25f);
  const auto rubber = Paint({0.06f, 0.06f, 0.07f}, 0.1f);
  const glm::vec3 wheelSpots[] = {{-0.85f, -0.38f, 1.35f}, {0.85f, -0.38f, 1.35f}, {-0.85f, -0.38f, -1.35f}, {0.85f, -0.38f, -1.35f}};
  for (const glm::vec3& spot : wheelSpots) {
    SceneObject& w = scene.CreateObject("Wheel", &car);
    w.transform().SetLocalPosition(spot);
    w.AddComponent<MeshRenderer>(wheel, rubber);
  }
  const auto yellow = Paint({0.95f, 0.75f, 0.10f}, 0.2f);
  for (int i = 0; i < 5; ++i)
    Solid(scene, "Post", MeshBuilder::Cylinder(0.15f, 1.0f, 12), yellow, {9.5f + static_cast<float>(i) * 6.0f, 0.5f, -4.5f});
}

void Buildings(Scene& scene) {
  const glm::vec3 facades[] = {{0.85f, 0.80f, 0.72f}, {0.62f, 0.68f, 0.78f}, {0.78f, 0.55f, 0.45f},
                               {0.90f, 0.90f, 0.88f}, {0.55f, 0.60f, 0.58f}, {0.80f, 0.70f, 0.50f}};
  const MeshRef unit = MeshBuilder::Box({1.0f, 1.0f, 1.0f});
  std::uint32_t n = 1;
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 8; ++i, ++n) {
      const float width = 10.0f + Unit(n) * 10.0f;
      const float depth = 10.0f + Unit(n + 50) * 8.0f;
      const float height = 8.0f + Unit(n + 100) * 30.0f;
      const float side = row == 0 ? -1.0f : 1.0f;
      const glm::vec3 at{side * (24.0f + depth * 0.5f + (row == 1 ? 28.0f : 0.0f)), height * 0.5f, -90.0f + static_cast<float>(i) * 24.0f};
      SceneObject& b = Solid(scene, "Building", unit, Paint(facades[n % 6], 0.05f), at);
      b.transform().SetLocalScale({depth, height, width});
    }
  }
  // Trees along the road.
  const MeshRef trunk = MeshBuilder::Cylinder(0.25f, 2.4f, 10);
  const MeshRef crown = MeshBuilder::Sphere(1.6f, 16, 10);
  const auto bark = Paint({0.40f, 0.27f, 0.16f}, 0.0f);
  const auto leaves = Paint({0.22f, 0.48f, 0.20f}, 0.05f);
  for (int i = -6; i <= 6; ++i) {
    if (i == 3) continue;
    SceneObject& tree = Solid(scene, "Tree", trunk, bark, {-9.0f, 1.2f, static_cast<float>(i) * 14.0f});
    SceneObject& top = scene.CreateObject("TreeCrown", &tree);
    top.transform().SetLocalPosition({0.0f, 2.3f, 0.0f});
    top.AddComponent<MeshRenderer>(crown, leaves);
  }
  // A few shapes to show light and shadow.
  Solid(scene, "Ball", MeshBuilder::Sphere(1.5f), Paint({0.15f, 0.45f, 0.95f}, 0.7f, 80.0f), {-2.0f, 1.5f, 10.0f});
  Solid(scene, "Drum", MeshBuilder::Cylinder(1.0f, 2.5f), Paint({0.95f, 0.45f, 0.10f}, 0.4f), {4.0f, 1.25f, 14.0f});
  Solid(scene, "Crate", MeshBuilder::Box({2.0f, 2.0f, 2.0f}), Paint({0.70f, 0.55f, 0.30f}, 0.1f), {-4.0f, 1.0f, 18.0f}, 30.0f);
}

void Hud(Scene& scene) {
  using namespace platform::ui;
  Canvas& canvas = MakeCanvas(scene, {.name = "HudCanvas"});
  platform::ui::Image& help = MakePanel(canvas.object(), {.name = "HelpPanel",
                                            .rect = {.anchor = Anchor::TopLeft, .position = {30, 30}, .size = {760, 150}},
                                            .color = glm::vec4(0.03f, 0.05f, 0.10f, 0.70f),
                                            .cornerRadius = 28.0f});
  MakeLabel(help.object(), {.name = "HelpTitle", .rect = {.anchor = Anchor::Top, .position = {0, 18}, .size = {700, 60}},
                            .text = "SANDBOX", .fontSize = 46, .color = glm::vec4(1.0f, 0.8f, 0.2f, 1.0f)});
  MakeLabel(help.object(), {.name = "HelpText", .rect = {.anchor = Anchor::Top, .position = {0, 80}, .size = {720, 50}},
                            .text = "W A S D to fly, drag to look, Q / E down and up", .fontSize = 30, .bold = false});
  platform::Engine* engine = &scene.engine();
  MakeButton(canvas.object(), {.name = "MenuButton",
                               .rect = {.anchor = Anchor::TopRight, .position = {-30, 30}, .size = {260, 100}},
                               .style = Style::Secondary,
                               .label = "MENU",
                               .onClick = [engine] { engine->scenes().LoadScene(kMainMenuName); }});
}

}  // namespace

void BuildSandbox(platform::SceneStages& stages) {
  stages.Add(Environment);
  stages.Add(Ground);
  stages.Add(ParkingLot);
  stages.Add(Buildings);
  stages.Add(Hud);
}

}  // namespace content
