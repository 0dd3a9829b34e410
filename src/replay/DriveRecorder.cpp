#include "replay/DriveRecorder.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace replay {

std::uint8_t ShownBits(char gearLetter, bool lowBeam) {
  const int gear = gearLetter == 'P' ? 0 : gearLetter == 'R' ? 1 : gearLetter == 'D' ? 2 : 3;
  return static_cast<std::uint8_t>((lowBeam ? 1 : 0) | (gear << 1));
}

char GearLetterOf(std::uint8_t shown) {
  static constexpr char kLetters[] = {'P', 'R', 'D', 'N'};
  return kLetters[(shown >> 1) & 3];
}

bool LowBeamOf(std::uint8_t shown) { return (shown & 1) != 0; }

void DriveRecorder::Awake() {
  body_ = object().GetComponent<platform::vehicle::VehicleBody>();
  controller_ = object().GetComponent<platform::vehicle::CarController>();
  if (!body_)
    log().Warn("replay", "DriveRecorder on '{}': no VehicleBody on the car; nothing is recorded", object().name());
}

void DriveRecorder::OnEnable() {
  if (body_) body_->stepInputsHook = [this](platform::vehicle::VehicleInputs& in) { OnStep(in); };
}

void DriveRecorder::OnDisable() {
  if (body_) body_->stepInputsHook = nullptr;
}

void DriveRecorder::Clear() {
  steps_.clear();
  keyframes_.clear();
  base_ = total_ = lastSnapshot_ = 0;
  teleportsSeen_ = -1;
}

void DriveRecorder::OnStep(platform::vehicle::VehicleInputs& in) {
  if (paused) return;
  platform::vehicle::VehicleBody& body = *body_;
  const bool teleported = body.teleportCount() != teleportsSeen_;
  if (keyframes_.empty() || teleported || total_ - lastSnapshot_ >= snapshotEverySteps) {
    ReplayKeyframe k{total_, body.CaptureState()};
    // Put the captured state back: the live car then continues from exactly what a replay restores
    // (after a teleport the body would otherwise be placed again from its Transform).
    if (body.RestoreState(k.state)) {
      keyframes_.push_back(std::move(k));
      lastSnapshot_ = total_;
    }
    teleportsSeen_ = body.teleportCount();
  }
  if (keyframes_.empty()) return;  // no car simulated yet: nothing to start a replay from
  ReplayStep step = QuantiseInputs(in);
  in = InputsOf(step);
  if (controller_) step.shown = ShownBits(controller_->gearLetter(), controller_->lowBeamHeadlightsOn);
  steps_.push_back(step);
  ++total_;
  Trim();
}

void DriveRecorder::Trim() {
  // Drop the oldest snapshot (and its steps) once the next one alone still covers `maxSteps`.
  while (keyframes_.size() >= 2 && total_ - keyframes_[1].step >= maxSteps) {
    const int next = keyframes_[1].step;
    steps_.erase(steps_.begin(), steps_.begin() + (next - base_));
    base_ = next;
    keyframes_.pop_front();
  }
}

Replay DriveRecorder::Take() const {
  Replay r;
  r.header = header;
  if (r.header.scene.empty()) r.header.scene = scene().name();
  r.header.date =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  r.header.gameVersion = CURBSIDE_VERSION;
  // Start at the first snapshot that leaves no more than `maxSteps` to play.
  std::size_t first = 0;
  while (first < keyframes_.size() && total_ - keyframes_[first].step > maxSteps) ++first;
  if (first == keyframes_.size()) return r;
  const int start = keyframes_[first].step;
  r.steps.assign(steps_.begin() + (start - base_), steps_.end());
  for (std::size_t i = first; i < keyframes_.size(); ++i)
    r.keyframes.push_back({keyframes_[i].step - start, keyframes_[i].state});
  return r;
}

}  // namespace replay
