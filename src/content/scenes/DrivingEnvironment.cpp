/*
 * Builds the render settings, sun and camera of a driving scene from one definition, and can
 * afterwards turn the same objects to dusk. The two halves share nothing but the scene: the first
 * creates a RenderSettings component and an object named Sun with a Light, and MakeDusk finds them
 * again by type and by name. So MakeDusk has to run second, and the name has to match in both.
 */
#include "content/scenes/DrivingEnvironment.h"

#include "driving/CameraOrbit.h"
#include "driving/ChaseRig.h"
#include "driving/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace content {

void DrivingEnvironment(platform::Scene& scene, const EnvironmentDef& def) {
  auto& settings = scene.CreateObject("RenderSettings").AddComponent<platform::render::RenderSettings>();
  settings.fogStart = def.fogStart;
  settings.fogEnd = def.fogEnd;
  settings.shadowDistance = def.shadowDistance;
  platform::SceneObject& sun = scene.CreateObject("Sun");
  sun.transform().SetEulerAngles(def.sunEulerDegrees);
  sun.AddComponent<platform::render::Light>();

  if (!def.orbitCamera) {
    platform::SceneObject& eye = scene.CreateObject("MainCamera");
    eye.transform().SetPosition(def.cameraPositionWS);
    eye.transform().SetEulerAngles(def.cameraEulerDegrees);
    eye.AddComponent<platform::render::Camera>().farClip = def.farClip;
    eye.AddComponent<driving::FollowCamera>();
    return;
  }
  // The rig sits on the pivot and the camera hangs below it as a child, so moving or turning the
  // pivot carries the camera along.
  platform::SceneObject& pivot = scene.CreateObject("CameraPivot");
  pivot.transform().SetPosition(def.pivotPositionWS);
  pivot.transform().SetEulerAngles(def.cameraEulerDegrees);
  auto& rig = pivot.AddComponent<driving::ChaseRig>();
  platform::SceneObject& eye = scene.CreateObject("MainCamera", &pivot);
  auto& orbit = eye.AddComponent<driving::CameraOrbit>();
  // Straight back along the pivot's own z axis, at the distance the orbit component starts with.
  eye.transform().SetLocalPosition({0.0f, 0.0f, -orbit._CameraDistance});
  eye.AddComponent<platform::render::Camera>().farClip = def.farClip;
  rig.orbit = orbit;
}

void MakeDusk(platform::Scene& scene) {
  auto* settings = scene.FindComponent<platform::render::RenderSettings>();
  platform::SceneObject* sun = scene.Find("Sun");
  auto* light = sun != nullptr ? sun->GetComponent<platform::render::Light>() : nullptr;
  // Both are checked before anything is written, so a scene lacking either keeps its whole day
  // look. A Sun object without a Light is reported as a missing Sun.
  if (settings == nullptr || light == nullptr) {
    scene.engine().log().Warn("content", "no dusk here: the scene has no {}",
                              settings == nullptr ? "RenderSettings" : "Sun");
    return;
  }
  settings->skyTopColor = {0.07f, 0.10f, 0.27f};
  settings->skyHorizonColor = {0.86f, 0.46f, 0.27f};
  settings->ambientSkyColor = {0.19f, 0.21f, 0.33f};
  settings->ambientGroundColor = {0.10f, 0.09f, 0.10f};
  // Far streets sink into the dusk haze, not into a bright day fog.
  settings->fogColor = {0.36f, 0.27f, 0.30f};
  // Just above the rooftops: long shadows, and most of the street in the buildings' shade.
  const glm::vec3 day = sun->transform().eulerAngles();
  // Only the pitch is replaced: with the default sun it drops from 48 to 9 degrees, while the
  // shadows keep their compass direction.
  sun->transform().SetEulerAngles({9.0f, day.y, day.z});
  light->color = {1.0f, 0.60f, 0.36f};
  light->intensity = 0.32f;
  light->shadowStrength = 0.6f;
}

}  // namespace content
