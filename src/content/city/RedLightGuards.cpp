#include "content/city/RedLightGuards.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/CityLayout.h"
#include "parking/ActivateRedLightCollider.h"
#include "parking/ParkingLayers.h"
#include "parking/RedLightCollision.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace content::city {

namespace {

using platform::Scene;
using platform::SceneObject;

// The paint a few millimetres over the street's own markings, so the two never fight for depth.
constexpr float kStopLineLift = 0.004f;
// Clear of the centre dashes and of the edge line.
constexpr float kStopLineInset = 0.2f;
// Past this a line a few pixels thick is no longer drawn, so many guards cost few draws.
constexpr float kStopLineCullDistance = 150.0f;

SceneObject& Volume(Scene& scene, SceneObject& guard, const char* name, float fromZ, float toZ, float halfWidth) {
  SceneObject& o = scene.CreateObject(name, &guard);
  o.SetLayer(parking::kRedLightVolumeLayer);
  auto& box = o.AddComponent<platform::physics::BoxCollider>();
  box.isTrigger = true;
  box.size = {2.0f * halfWidth, kRedLightVolumeHeight, toZ - fromZ};
  box.center = {0.0f, 0.5f * kRedLightVolumeHeight, 0.5f * (fromZ + toZ)};
  return o;
}

}  // namespace

RedLightGuardSite ApproachSite(glm::vec2 junctionXZ, glm::vec2 in) {
  const glm::vec2 d = glm::length(in) > 1e-4f ? glm::normalize(in) : glm::vec2(0.0f, 1.0f);
  const glm::vec2 right(d.y, -d.x);
  return {.stopLineXZ = junctionXZ - d * kStopLineFromJunction + right * StreetGrid::kLaneOffset,
          .direction = d,
          .halfWidth = 0.5f * StreetGrid::kHalfWidth};
}

void KeepRedLightVolumesToThePlayerCar(platform::Engine& engine) {
  auto* physics = platform::physics::PhysicsSystem::Of(engine);
  if (physics == nullptr) physics = &platform::physics::PhysicsSystem::Install(engine);
  for (int layer = 0; layer < platform::physics::PhysicsSystem::kLayerCount; ++layer) {
    const bool touch = layer == parking::kPlayerCarLayer;
    if (physics->LayersCollide(parking::kRedLightVolumeLayer, layer) != touch)
      physics->SetLayersCollide(parking::kRedLightVolumeLayer, layer, touch);
  }
}

SceneObject& AddRedLightGuard(Scene& scene, SceneObject& parent, const RedLightGuardSite& site,
                              SceneObject& trafficLightObject, const RedLightHud& hud) {
  KeepRedLightVolumesToThePlayerCar(scene.engine());
  glm::vec2 d = site.direction;
  if (glm::length(d) < 1e-4f) {
    scene.engine().log().Warn("content", "AddRedLightGuard: no direction given; the guard faces +z");
    d = {0.0f, 1.0f};
  }
  d = glm::normalize(d);

  // Local +z runs the way traffic drives in, +x to its right; the origin is on the stop line.
  SceneObject& guard = scene.CreateObject("RedLightGuard", &parent);
  guard.transform().SetPosition({site.stopLineXZ.x, kStreetY, site.stopLineXZ.y});
  guard.transform().SetEulerAngles({0.0f, glm::degrees(std::atan2(d.x, d.y)), 0.0f});

  SceneObject& redLight =
      Volume(scene, guard, "RedLightVolume", kRedLightVolumeFrom, kRedLightVolumeTo, site.halfWidth);
  auto& redVolume = *redLight.GetComponent<platform::physics::BoxCollider>();
  redVolume.SetEnabled(false);  // switched on only by the activation volume, on red
  auto& collision = redLight.AddComponent<parking::RedLightCollision>();
  collision.trafficLightObj = trafficLightObject;
  collision.thisCollider = redVolume;
  collision.crashText = hud.crashText;
  collision.wallet = hud.wallet;
  if (hud.message != nullptr) collision.redLightText = *hud.message;

  SceneObject& activation = Volume(scene, guard, "RedLightActivation", -kRedLightApproachGap - kRedLightApproachLength,
                                   -kRedLightApproachGap, site.halfWidth);
  auto& arm = activation.AddComponent<parking::ActivateRedLightCollider>();
  arm.redLightCollider = redVolume;
  arm.redLightCollisionObj = redLight;

  // The street's markings have no stop lines: the guard paints its own.
  static const platform::render::MaterialRef paint =
      platform::render::NewMaterial({0.93f, 0.93f, 0.89f, 1.0f}, 0.1f, 8.0f);
  SceneObject& line = scene.CreateObject("StopLine", &guard);
  line.transform().SetLocalPosition({0.0f, kStopLineLift, 0.0f});
  auto& lineRenderer = line.AddComponent<platform::render::MeshRenderer>(
      platform::render::MeshBuilder::Plane({2.0f * (site.halfWidth - kStopLineInset), kStopLineDepth}), paint);
  lineRenderer.castShadows = false;  // paint on the street
  lineRenderer.cullDistance = kStopLineCullDistance;
  return guard;
}

}  // namespace content::city
