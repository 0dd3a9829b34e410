#include "driving/CameraSwitcher.h"

#include "driving/MobilemaxcameraCockpit.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "state/ContentNames.h"

namespace driving {

CameraChoice* CameraSwitcher::Choice() {
  platform::Scene& kept = engine().persistentScene();
  if (platform::SceneObject* o = kept.Find(kChoiceName)) return o->GetComponent<CameraChoice>();
  platform::SceneObject& o = scene().CreateObject(std::string(kChoiceName));
  engine().DontDestroyOnLoad(o);
  return &o.AddComponent<CameraChoice>();
}

void CameraSwitcher::Start() {
  if (const CameraChoice* choice = Choice()) view_ = static_cast<View>(choice->view % kViewCount);
  InvokeRepeating([this] { FindCar(); }, 0.0, 0.5);
  Apply();
}

void CameraSwitcher::LateUpdate() {
  // The car gone (and its cockpit camera with it): look for the next one.
  if (!car_ && !IsInvoking()) InvokeRepeating([this] { FindCar(); }, 0.0, 0.5);
}

void CameraSwitcher::FindCar() {
  platform::SceneObject* car = FindWithTag(state::kPlayerCarTag);
  if (car == nullptr) return;
  CancelInvoke();
  car_ = *car;
  // The cockpit camera rides in the car: made the first time a car is there, kept off until chosen.
  platform::SceneObject& eye = scene().CreateObject(std::string(kCockpitName), car);
  eye.transform().SetLocalPosition(cockpitEye ? cockpitEye(*car) : glm::vec3(-0.4f, 1.2f, 0.0f));
  auto& camera = eye.AddComponent<platform::render::Camera>();
  if (chaseCamera) {
    camera.cullingMask = chaseCamera->cullingMask;
    camera.farClip = chaseCamera->farClip;
  }
  camera.nearClip = 0.05f;
  camera.fieldOfView = 70.0f;
  camera.depth = 1.0f;
  eye.AddComponent<MobilemaxcameraCockpit>();
  cockpit_ = camera;
  Apply();
}

void CameraSwitcher::Next() { Show(static_cast<View>((static_cast<int>(view_) + 1) % kViewCount)); }

void CameraSwitcher::Show(View view) {
  view_ = view;
  if (CameraChoice* choice = Choice()) choice->view = static_cast<int>(view);
  Apply();
}

void CameraSwitcher::Apply() {
  // Without a car there is no cockpit yet: the chase camera stands in until there is.
  const bool cockpit = view_ == View::Cockpit && cockpit_;
  if (cockpit_) cockpit_->object().SetActive(cockpit);
  if (chaseCamera) chaseCamera->SetEnabled(!cockpit);
  if (rig) rig->view = view_ == View::TopDown ? ChaseRig::View::TopDown : ChaseRig::View::Chase;
}

}  // namespace driving
