/*
 * Builds each prop as one placed root object with its visible pieces hung on it as parts in local
 * coordinates. Placed sets position and heading, Solid gives the root its obstacle tag and one box
 * collider, and AddPart supplies the drawn shapes, so what is seen and what is hit are sized
 * separately and must be changed together. Ground, slabs and bay lines skip Solid and carry their
 * renderer on the root itself. Paints and meshes that do not depend on the arguments are
 * function-local statics, shared by all props of that kind.
 */
#include "content/city/LevelProps.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/city/Parts.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "state/ContentNames.h"

namespace content::city {

using namespace platform::render;
using platform::Scene;
using platform::SceneObject;

namespace {

SceneObject& Placed(Scene& scene, const char* name, glm::vec3 positionWS, float heading) {
  SceneObject& object = scene.CreateObject(name);
  object.transform().SetPosition(positionWS);
  object.transform().SetEulerAngles({0.0f, heading, 0.0f});
  return object;
}

// The box is in the object's local space, so it turns with the heading; props based on the ground
// pass a centre raised by about half their height.
void Solid(SceneObject& object, glm::vec3 size, glm::vec3 centreLS) {
  object.SetTag(std::string(state::kObstacleTag));
  auto& box = object.AddComponent<platform::physics::BoxCollider>();
  box.size = size;
  box.center = centreLS;
}

}  // namespace

MaterialRef LevelPaint(glm::vec3 colour, float specular, float shininess) {
  return NewMaterial(glm::vec4(colour, 1.0f), specular, shininess);
}

SceneObject& LevelGround(Scene& scene, float size, glm::vec3 colour) {
  const MeshRef mesh = MeshBuilder::Plane({size, size}, {8, 8});
  SceneObject& ground = Placed(scene, "Ground", glm::vec3(0.0f), 0.0f);
  ground.SetTag(std::string(state::kRoadTag));
  ground.AddComponent<MeshRenderer>(mesh, LevelPaint(colour, 0.02f));
  // The collider uses the very mesh that is drawn, so the driven surface and the visible one
  // cannot drift apart.
  ground.AddComponent<platform::physics::MeshCollider>().mesh = mesh;
  return ground;
}

SceneObject& Slab(Scene& scene, const char* name, glm::vec3 size, glm::vec3 centreWS, const MaterialRef& paint,
                  float heading) {
  // The position is the slab's centre, not its base as for Block: a slab 0.02 thick resting on y =
  // 0 needs a centre at y = 0.01.
  SceneObject& slab = Placed(scene, name, centreWS, heading);
  slab.AddComponent<MeshRenderer>(MeshBuilder::Box(size), paint).castShadows = false;
  return slab;
}

SceneObject& Block(Scene& scene, const char* name, glm::vec3 size, glm::vec3 baseWS, const MaterialRef& paint,
                   float heading) {
  SceneObject& block = Placed(scene, name, baseWS, heading);
  AddPart(scene, block, "BlockBody", MeshBuilder::Box(size), paint, {0.0f, 0.5f * size.y, 0.0f});
  Solid(block, size, {0.0f, 0.5f * size.y, 0.0f});
  return block;
}

SceneObject& House(Scene& scene, glm::vec3 size, glm::vec3 baseWS, glm::vec3 wall, glm::vec3 roof, float heading) {
  // Block supplies the tag and a collider the size of the walls; the roof above them is not part
  // of that box.
  SceneObject& house = Block(scene, "House", size, baseWS, LevelPaint(wall, 0.05f), heading);
  // The roof: a box turned 45 degrees along the house's width, half sunk into the walls.
  const float side = size.x * 0.7071f;
  // The box's diagonal equals the house's width: 8 wide gives a side of 5.66 and a ridge 4 above
  // the walls. The extra 0.4 leaves an overhang of 0.2 at each gable.
  AddPart(scene, house, "Roof", MeshBuilder::Box({side, side, size.z + 0.4f}), LevelPaint(roof, 0.2f),
          {0.0f, size.y, 0.0f}, {0.0f, 0.0f, 45.0f});
  // Shared by every house, so altering this material through one house would alter them all.
  static const MaterialRef door = LevelPaint({0.35f, 0.20f, 0.10f}, 0.1f);
  static const MaterialRef glass = LevelPaint({0.55f, 0.80f, 0.95f}, 0.8f, 96.0f);
  // Door and windows are 0.08 thick, so this centre sinks them 0.01 into the wall and leaves 0.07
  // standing out.
  const float front = 0.5f * size.z + 0.03f;
  AddPart(scene, house, "Door", MeshBuilder::Box({1.0f, 2.0f, 0.08f}), door, {0.0f, 1.0f, front});
  // Windows sit at 0.6 of the wall height, up to 2.4: walls 3 high give 1.8, walls 5 high give
  // 2.4. The width must be at least 3.5 for them to clear the door sideways.
  for (const float x : {-0.3f * size.x, 0.3f * size.x})
    AddPart(scene, house, "Window", MeshBuilder::Box({1.1f, 1.0f, 0.08f}), glass,
            {x, std::min(0.6f * size.y, 2.4f), front});
  return house;
}

SceneObject& BoxCar(Scene& scene, glm::vec3 baseWS, float heading, glm::vec3 colour) {
  SceneObject& car = Placed(scene, "ParkedCar", baseWS, heading);
  Solid(car, {1.8f, 1.4f, 4.3f}, {0.0f, 0.75f, 0.0f});
  AddPart(scene, car, "ParkedCarBody", MeshBuilder::Box({1.8f, 0.7f, 4.3f}), LevelPaint(colour, 0.6f, 64.0f),
          {0.0f, 0.7f, 0.0f});
  static const MaterialRef cabin = LevelPaint({0.12f, 0.16f, 0.22f}, 0.8f, 96.0f);
  // The cabin's underside is at 1.025 and the body's top at 1.05, so the two overlap slightly and
  // show no gap.
  AddPart(scene, car, "ParkedCarCabin", MeshBuilder::Box({1.6f, 0.55f, 2.2f}), cabin, {0.0f, 1.3f, -0.3f});
  static const MeshRef wheel = MeshBuilder::Wheel(0.36f, 0.25f);
  static const MaterialRef rubber = LevelPaint({0.06f, 0.06f, 0.07f}, 0.1f);
  // The centre height equals the wheel radius of 0.36, which rests the wheels on the base plane;
  // change both together.
  for (const glm::vec3 spot : {glm::vec3(-0.85f, 0.36f, 1.35f), glm::vec3(0.85f, 0.36f, 1.35f),
                               glm::vec3(-0.85f, 0.36f, -1.35f), glm::vec3(0.85f, 0.36f, -1.35f)})
    AddPart(scene, car, "ParkedCarWheel", wheel, rubber, spot);
  return car;
}

SceneObject& Cone(Scene& scene, glm::vec3 baseWS) {
  SceneObject& cone = Placed(scene, "Cone", baseWS, 0.0f);
  Solid(cone, {0.45f, 0.75f, 0.45f}, {0.0f, 0.375f, 0.0f});
  static const MaterialRef orange = LevelPaint({1.0f, 0.42f, 0.05f}, 0.3f);
  static const MaterialRef white = LevelPaint({0.97f, 0.97f, 0.97f}, 0.3f);
  AddPart(scene, cone, "ConeBase", MeshBuilder::Box({0.5f, 0.05f, 0.5f}), orange, {0.0f, 0.025f, 0.0f});
  // The body as three shrinking drums, the middle one white.
  const float radii[] = {0.2f, 0.14f, 0.08f};
  // The drums are 0.24 tall but set 0.23 apart, so neighbours overlap by 0.01. They run from 0.05,
  // the top of the base plate, to 0.75, the collider's height.
  const MaterialRef* paints[] = {&orange, &white, &orange};
  for (int i = 0; i < 3; ++i)
    AddPart(scene, cone, "ConeBody", MeshBuilder::Cylinder(radii[i], 0.24f, 12), *paints[i],
            {0.0f, 0.17f + 0.23f * static_cast<float>(i), 0.0f});
  return cone;
}

SceneObject& Tree(Scene& scene, glm::vec3 baseWS, glm::vec3 leaves, float scale) {
  SceneObject& tree = Placed(scene, "Tree", baseWS, 0.0f);
  // The collider matches the trunk only, so the crown, which starts at 1.7 for scale 1, does not
  // block anything by this box.
  Solid(tree, {0.5f * scale, 2.4f * scale, 0.5f * scale}, {0.0f, 1.2f * scale, 0.0f});
  static const MaterialRef bark = LevelPaint({0.40f, 0.27f, 0.16f}, 0.0f);
  AddPart(scene, tree, "TreeTrunk", MeshBuilder::Cylinder(0.25f * scale, 2.4f * scale, 10), bark,
          {0.0f, 1.2f * scale, 0.0f});
  AddPart(scene, tree, "TreeCrown", MeshBuilder::Sphere(1.6f * scale, 16, 10), LevelPaint(leaves, 0.05f),
          {0.0f, 3.3f * scale, 0.0f});
  return tree;
}

void BayLines(Scene& scene, glm::vec3 centreWS, float heading, float width, float length) {
  static const MaterialRef white = [] {
    auto m = std::make_shared<Material>();
    m->baseColor = {0.96f, 0.96f, 0.94f, 1.0f};
    m->specularStrength = 0.0f;
    return m;
  }();
  const float t = 0.14f;
  const MeshRef side = MeshBuilder::Box({t, 0.02f, length});
  const MeshRef end = MeshBuilder::Box({width, 0.02f, t});
  // Just three sides are drawn; the end towards local -z stays open. The side lines are centred on
  // the bay's edges, so half their thickness, 0.07, lies outside the given width. The parts hold
  // raw pointers, so side and end must live until Merge has run.
  const MeshPart parts[] = {
      {.mesh = side.get(), .transform = glm::translate(glm::mat4(1.0f), {-0.5f * width, 0.0f, 0.0f})},
      {.mesh = side.get(), .transform = glm::translate(glm::mat4(1.0f), {0.5f * width, 0.0f, 0.0f})},
      {.mesh = end.get(), .transform = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 0.5f * length})},
  };
  Placed(scene, "BayLines", centreWS, heading)
      .AddComponent<MeshRenderer>(MeshBuilder::Merge(parts), white)
      .castShadows = false;
}

}  // namespace content::city
