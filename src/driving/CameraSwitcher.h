#pragma once
// CameraSwitcher: the views of the driving scene in turn — chase (the orbit camera behind the car),
// cockpit (from the driver's seat, turned by a finger dragged over free screen) and top-down (straight
// above the car, its front up the screen) — each press of the camera button (the camera action presses it)
// moving on to the next. The choice lasts the session: it is kept on an object that survives scene
// loads, so the next drive starts in the same view. Depends on core, render (Camera),
// ChaseRig and MobilemaxcameraCockpit.

#include <functional>
#include <string_view>

#include <glm/vec3.hpp>

#include "driving/ChaseRig.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace driving {

// The view chosen this session, on the persistent object "CameraChoice".
class CameraChoice : public platform::Behaviour {
 public:
  int view = 0;
};

class CameraSwitcher : public platform::Behaviour {
 public:
  enum class View { Chase = 0, Cockpit = 1, TopDown = 2 };
  static constexpr int kViewCount = 3;
  static constexpr std::string_view kChoiceName = "CameraChoice";
  static constexpr std::string_view kCockpitName = "CockpitCamera";

  platform::Ref<ChaseRig> rig;
  platform::Ref<platform::render::Camera> chaseCamera;  // the orbit camera under the rig
  // The driver's eye in the frame of the car's root, given by the scene for each car it finds.
  std::function<glm::vec3(const platform::SceneObject& car)> cockpitEye;

  View view() const { return view_; }
  // The next view in turn (the camera button).
  void Next();
  void Show(View view);
  platform::render::Camera* cockpitCamera() const { return cockpit_.get(); }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  CameraChoice* Choice();
  void FindCar();
  void Apply();

  View view_ = View::Chase;
  platform::Ref<platform::SceneObject> car_;
  platform::Ref<platform::render::Camera> cockpit_;
};

}  // namespace driving
