#pragma once
// TestDriveCountdown: the HUD's clock of a running test drive, "TEST DRIVE 1:42", shown only while
// the drive runs and red over its last ten seconds. Keep it on an object that stays shown.

#include <string>

#include <glm/vec4.hpp>

#include "garage/TestDriveReturn.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace garage {

class TestDriveCountdown : public platform::Behaviour {
 public:
  static constexpr double kWarningSeconds = 10.0;

  platform::Ref<TestDriveReturn> testDrive;
  platform::Ref<platform::SceneObject> panel;  // shown while the drive runs
  platform::Ref<platform::ui::Text> label;
  glm::vec4 normalColor{1.0f};
  glm::vec4 warningColor{1.0f, 0.3f, 0.25f, 1.0f};

  // "TEST DRIVE m:ss" for the seconds left, rounded up: 2:00 at the start, 0:01 in the last second.
  static std::string Label(double secondsLeft);

 protected:
  void LateUpdate() override;
};

}  // namespace garage
