#include "content/scenes/DrivingEnvironment.h"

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

  platform::SceneObject& eye = scene.CreateObject("MainCamera");
  eye.transform().SetPosition(def.cameraPositionWS);
  eye.transform().SetEulerAngles(def.cameraEulerDegrees);
  eye.AddComponent<platform::render::Camera>().farClip = def.farClip;
  eye.AddComponent<driving::FollowCamera>();
}

}  // namespace content
