#pragma once
// TestDriveUIButtonManager: in the car shop, shows the after-test-drive panel once, on the first
// start of the shop after a test drive ended ("canActivateTestDriveUI" = 1, which it sets back to 0).

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace garage {

class TestDriveUIButtonManager : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> testDriveUI;
  std::int32_t canActivateTestDriveUI = 0;

  void ActivateTestDriveUI();
  void DeactivateTestDriveUI();

 protected:
  void Start() override;
};

}  // namespace garage
