#include "content/scenes/DrivingEnvironment.h"

#include "driving/CameraOrbit.h"
#include "driving/ChaseRig.h"
#include "driving/FollowCamera.h"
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
  platform::SceneObject& pivot = scene.CreateObject("CameraPivot");
  pivot.transform().SetPosition(def.pivotPositionWS);
  pivot.transform().SetEulerAngles(def.cameraEulerDegrees);
  auto& rig = pivot.AddComponent<driving::ChaseRig>();
  platform::SceneObject& eye = scene.CreateObject("MainCamera", &pivot);
  auto& orbit = eye.AddComponent<driving::CameraOrbit>();
  eye.transform().SetLocalPosition({0.0f, 0.0f, -orbit._CameraDistance});
  eye.AddComponent<platform::render::Camera>().farClip = def.farClip;
  rig.orbit = orbit;
}

}  // namespace content
