#pragma once
// gaugedisable: hides and shows a gauge's picture, for buttons and scene events. Depends on core.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace driving {

class gaugedisable : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> gaugeImage;

  void DisableGauge() {
    if (gaugeImage) gaugeImage->SetActive(false);
  }
  void ActivateGauge() {
    if (gaugeImage) gaugeImage->SetActive(true);
  }
};

}  // namespace driving
