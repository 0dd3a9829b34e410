#pragma once
// TestDriveManager: in the car shop, counts the finished test-drive videos and launches the test
// drive at the second one. Each video saves the player's car as "oldCarSel" and the car on show as
// "carSelected"; the label of the test-drive control reads "TEST DRIVE 1/2", then "TEST DRIVE 2/2".
// At the second video the parking city (build index 6) is loaded with the car on show then as
// "carSel" and "isDoingTestDrive" = 1. The count lives in memory only: leaving the shop starts it
// again at 0.

#include <cstdint>
#include <functional>

#include "garage/ShopShowroom.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace garage {

class TestDriveManager : public platform::Behaviour {
 public:
  static constexpr int kVideosForADrive = 2;

  std::int32_t adsPlayedForTest = 0;
  platform::Ref<platform::SceneObject> levelLoader;  // holder of the scene loader
  platform::Ref<platform::ui::Text> testDriveText;
  ShopShowroom carSelectorObj;
  std::int32_t oldCarSel = 0;
  std::int32_t newCarSel = 0;

  // The scene loader's LoadLevel on `levelLoader`, set when the scene is authored.
  std::function<void(int)> loadLevel;

  // One finished test-drive video.
  void TestDriveButton();
  // Launches the drive once two videos are counted.
  void CheckDriveTest();
};

}  // namespace garage
