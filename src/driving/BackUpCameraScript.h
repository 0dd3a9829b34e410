#pragma once
// BackUpCameraScript: shows the back-up camera and the dashboard screen while the gear slider stands
// in reverse (exactly -1), and hides them otherwise; checked after each frame's updates. Without a
// slider it does nothing. Depends on core and ui (Slider).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"

namespace driving {

class BackUpCameraScript : public platform::Behaviour {
 public:
  static constexpr float kReverse = -1.0f;  // the gear slider's reverse position

  platform::Ref<platform::ui::Slider> gearSlider;
  platform::Ref<platform::SceneObject> backUpCamera;
  platform::Ref<platform::SceneObject> dashboardScreen;

 protected:
  void LateUpdate() override;
};

}  // namespace driving
