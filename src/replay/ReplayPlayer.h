#pragma once
// ReplayPlayer: plays a Replay on the car it sits on (a VehicleBody with no driver of its own). While
// it plays, game time is frozen (time scale 0) and the player steps its scene's physics itself, one
// fixed step per 1/60 s of real time times `speed`: the game around it stands still and no timer,
// fine or payment moves. Each step feeds the recorded inputs; at a snapshot's step the car's state is
// put back first. Seeking re-simulates from the snapshot at or before the target, so scrubbing back
// shows exactly what playing forward did. Stop() gives the time scale back. Depends on the vehicle
// and physics modules and Replay.

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/VehicleBody.h"
#include "replay/Replay.h"

namespace replay {

class ReplayPlayer : public platform::Behaviour {
 public:
  // Playback rate: 1 or 2 (any positive value works).
  float speed = 1.0f;
  bool paused = false;
  // Called once when the last step has played.
  std::function<void()> onFinished;

  // Starts `replay` from its first step; false (logged) when it has no snapshot to start from or the
  // car cannot take it.
  bool Play(Replay replay);
  void Stop();
  // Shows the car as it was before step `target` (clamped to the replay).
  void Seek(int target);
  // Plays exactly one step; false at the end.
  bool StepOnce();

  bool playing() const { return playing_; }
  int step() const { return step_; }
  int stepCount() const { return static_cast<int>(replay_.steps.size()); }
  bool finished() const { return playing_ && step_ >= stepCount(); }
  // 0..1 through the replay.
  float progress() const {
    return stepCount() > 0 ? static_cast<float>(step_) / static_cast<float>(stepCount()) : 0.0f;
  }
  // What the car showed at the current step (the gear letter, the low beam).
  std::uint8_t shown() const;
  const Replay& replay() const { return replay_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void OnStep(platform::vehicle::VehicleInputs& in);
  bool RestoreAt(int keyframe);

  platform::Ref<platform::vehicle::VehicleBody> body_;
  Replay replay_;
  int step_ = 0;
  std::size_t nextKeyframe_ = 0;
  double accumulator_ = 0.0;
  bool playing_ = false;
  bool finishedReported_ = false;
  float savedTimeScale_ = 1.0f;
};

}  // namespace replay
