/*
 * Compares the slider with reverse after each frame's updates, calling SetActive only on objects
 * whose state differs.
 */
#include "driving/BackUpCameraScript.h"

namespace driving {

void BackUpCameraScript::LateUpdate() {
  if (!gearSlider) return;
  const bool reverse = gearSlider->value() == kReverse;
  for (platform::SceneObject* shown : {backUpCamera.get(), dashboardScreen.get()})
    if (shown != nullptr && shown->activeSelf() != reverse) shown->SetActive(reverse);
}

}  // namespace driving
