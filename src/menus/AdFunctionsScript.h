#pragma once
// AdFunctionsScript: shows the watched-ad bonus panel from a control.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace menus {

class AdFunctionsScript : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> watchedAdBonusUI;

  void ShowWatchedAdBonusUI();
};

}  // namespace menus
