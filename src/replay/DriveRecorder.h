#pragma once
// DriveRecorder: records the drive of the car it sits on, one entry per fixed physics step, at the one
// place every driver's inputs meet — the VehicleBody's step inputs — so the player's controls, the
// on-screen pedals and any in-game driver are recorded alike. The inputs are rounded to 16 bits
// before the step uses them, so the live drive and its replay run on the very same numbers. A
// snapshot of the car's simulated state is taken at the first step, every `snapshotEverySteps` and
// after every teleport (a reset, a recovery). Only the last `maxSteps` (60 s) and the snapshot they
// start from are kept: Take() returns them as a Replay starting at a snapshot. Depends on the vehicle
// module and Replay.

#include <deque>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleBody.h"
#include "replay/Replay.h"

namespace replay {

class DriveRecorder : public platform::Behaviour {
 public:
  int snapshotEverySteps = 120;
  int maxSteps = kMaxSteps;
  // While true nothing is recorded (a replay is playing in the same world).
  bool paused = false;
  // Describes the drive; the game fills it in (the recorder keeps the scene's name and the date of Take).
  ReplayHeader header;

  // The kept steps as a replay (empty steps when nothing was recorded).
  Replay Take() const;
  void Clear();
  int recordedSteps() const { return static_cast<int>(steps_.size()); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStep(platform::vehicle::VehicleInputs& in);
  void Trim();

  platform::Ref<platform::vehicle::VehicleBody> body_;
  platform::Ref<platform::vehicle::CarController> controller_;
  std::deque<ReplayStep> steps_;
  std::deque<ReplayKeyframe> keyframes_;  // steps are absolute: step `base_` is steps_[0]
  int base_ = 0;
  int total_ = 0;
  int lastSnapshot_ = 0;
  int teleportsSeen_ = -1;
};

// The gear letter and low beam as a step's `shown` bits, and back.
std::uint8_t ShownBits(char gearLetter, bool lowBeam);
char GearLetterOf(std::uint8_t shown);
bool LowBeamOf(std::uint8_t shown);

}  // namespace replay
