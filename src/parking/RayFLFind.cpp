/*
 * Keeps the handbrake button's look, the car's handbrake control and the press counter
 * isPressedInt in step, and separately flips the detector's toggle. HandBrakeActivation covers the
 * first three and RayFromPrefab the toggle; neither calls the other, so a full press needs both.
 * RayScript calls StopHandbrakeButtonAnimation when a park completes and clears its toggle itself.
 */
#include "parking/RayFLFind.h"

#include <glm/vec4.hpp>

#include "parking/RayScript.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/HandbrakeControl.h"
#include "state/ContentNames.h"

namespace parking {

namespace {
constexpr double kFindCarDelaySeconds = 0.2;
const glm::vec4 kReleasedTint{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kPressedTint{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void RayFLFind::Awake() {
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] {
    rayFL = Find(state::kRayFLName);
    drivingControlsCanvas = Find(state::kDrivingControlsCanvasName);
  }));
  // The button starts released, showing the clip's first frame.
  RewindClip();
}

void RayFLFind::Update() {
  // A press from 0 gives 1 and shows pressed, the next gives 2 and shows released; turning 2 back
  // into 0 here lets the following press show pressed again.
  if (isPressedInt >= 2) isPressedInt = 0;
}

std::int32_t* RayFLFind::HandbrakeToggle() {
  RayScript* detector = rayFL ? rayFL->GetComponent<RayScript>() : nullptr;
  if (detector == nullptr) {
    log().Warn("game", "handbrake button: no RayScript on \"{}\" yet", state::kRayFLName);
    return nullptr;
  }
  // The pointer aims into the live component, so use it at once, as RayFromPrefab does, rather
  // than keep it.
  return &detector->b;
}

void RayFLFind::RayFromPrefab() {
  if (std::int32_t* toggle = HandbrakeToggle()) *toggle = RayScript::FlippedBrake(*toggle);
}

void RayFLFind::HandBrakeActivation() {
  // The count before the increment decides: only a press that finds 0 shows pressed.
  const std::int32_t old = isPressedInt;
  ++isPressedInt;
  if (old != 0) {
    ShowReleased();
    return;
  }
  ShowPressed();
}

void RayFLFind::StopHandbrakeButtonAnimation() {
  // With the counter at 0 the next press shows pressed, whichever state the button was in before.
  isPressedInt = 0;
  if (HandbrakeButtonAnim) HandbrakeButtonAnim->SetClipEnabled(state::kHandbrakePressedClip, false);
  SetControlPressed(false);
  Tint(false);
  RewindClip();
}

void RayFLFind::ShowPressed() {
  SetControlPressed(true);
  Tint(true);
  if (HandbrakeButtonAnim) HandbrakeButtonAnim->Play(state::kHandbrakePressedClip);
}

void RayFLFind::ShowReleased() {
  SetControlPressed(false);
  Tint(false);
  RewindClip();
}

void RayFLFind::SetControlPressed(bool pressed) {
  auto* control = handbrakeControl ? handbrakeControl->GetComponent<platform::vehicle::HandbrakeControl>() : nullptr;
  if (control == nullptr) {
    log().Warn("game", "handbrake button on '{}': no handbrake control to set", object().name());
    return;
  }
  control->pressed = pressed;
}

void RayFLFind::Tint(bool pressed) {
  auto* image = HandbrakePressedState ? HandbrakePressedState->GetComponent<platform::ui::Image>() : nullptr;
  if (image != nullptr) image->color = pressed ? kPressedTint : kReleasedTint;
}

void RayFLFind::RewindClip() {
  platform::anim::Animation* anim = HandbrakeButtonAnim.get();
  if (anim == nullptr || !anim->HasClip(state::kHandbrakePressedClip)) return;
  // Sampling applies enabled clips only: enable it for the sample, then leave it disabled.
  anim->SetClipEnabled(state::kHandbrakePressedClip, true);
  // The time has to be set before Sample, which poses the button at the clip's current time.
  anim->SetTime(state::kHandbrakePressedClip, 0.0f);
  anim->Sample();
  anim->SetClipEnabled(state::kHandbrakePressedClip, false);
}

}  // namespace parking
