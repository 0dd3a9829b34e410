#pragma once
// TestDriveReturn: in the parking city, ends a test drive. The spawner has read the test car from
// "carSel" when the scene's objects were created; when this behaviour starts during a test drive
// ("isDoingTestDrive" = 1) it saves the player's own car ("oldCarSel") as "carSel" again at once, so
// a run that ends in any way leaves the player's car chosen. After two minutes of game time it hides
// the driving controls, sets "canActivateTestDriveUI" = 1 and loads the car shop (build index 7).
// Leaving the city earlier ends the drive with no panel. Build it after every other object of the
// scene, so whatever starts before it reads the test car.

#include <cstdint>
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace garage {

class TestDriveReturn : public platform::Behaviour {
 public:
  static constexpr double kDriveSeconds = 120.0;

  platform::Ref<platform::SceneObject> levelLoaderObj;  // holder of the scene loader
  std::int32_t oldCarSel = 0;
  std::int32_t isDoingTestDrive = 0;
  platform::Ref<platform::SceneObject> drivingControlsCanvas;

  // The scene loader's LoadLevel on `levelLoaderObj`, set when the scene is authored.
  std::function<void(int)> loadLevel;

  // Whether a test drive runs in this scene, and its game seconds left (0 when none runs).
  bool running() const { return running_; }
  double secondsLeft() const;

 protected:
  void Start() override;

 private:
  void Return();

  bool running_ = false;
  double endsAt_ = 0.0;  // game time
};

}  // namespace garage
