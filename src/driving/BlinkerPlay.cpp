// BlinkerPlay: the per-car blinker clips, the two sides' toggles and how one side cancels the other.

#include "driving/BlinkerPlay.h"

#include <array>

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/ContentNames.h"
#include "state/Families.h"
#include "state/SavedKeys.h"

namespace driving {

namespace {

using platform::Ref;
using platform::anim::Animation;

// Cars with clips of their own; every other car plays the default pair. An empty name is the
// default clip of that side.
struct OwnClips {
  int car;
  BlinkerPlay::CarBlinkerClips clips;
};
// clang-format off
constexpr std::array<OwnClips, 9> kOwnClips{{
  {2,  {"AudiRS62019LeftBlinker",    "AudiRS62019LeftBlinkerFront", "AudiRS62019RightBlinker",    "AudiRS62019RightBlinkerFront"}},
  {5,  {"AudiQ7RearLeftBlinker",     "AudiQ7FrontLeftBlinker",      "AudiQ7RearRightBlinker",     "AudiQ7FrontRightBlinker"}},
  {7,  {"FordMustangGTLeftBlinker",  "",                            "FordMustangGTRightBlinker",  ""}},
  {8,  {"AudiQ8LeftBlinker",         "AudiQ8LeftBlinkerFront",      "AudiQ8RightBlinker",         "AudiQ8RightBlinkerFront"}},
  {14, {"VwGolfGTILeftBlinker",      "VwGolfGTIFrontLeftBlinker",   "VwGolfGTIRightBlinker",      "VwGolfGTIFrontRightBlinker"}},
  {16, {"Mercedes63RearLeftBlinker", "",                            "Mercedes63RearRightBlinker", ""}},
  {18, {"AudiRS5RearLeftBlinker",    "AudiRS5LeftBlinkerFront",     "AudiRS5RearRightBlinker",    "AudiRS5RightBlinkerFront"}},
  {20, {"AUDIR8RearLeftBlinker",     "",                            "AUDIR8RearRightBlinker",     ""}},
  {21, {"AMGGTRRearLeftBlinker",     "",                            "AMGGTRRearRightBlinker",     ""}},
}};
// clang-format on

Ref<Animation> AnimationUnder(platform::SceneObject& car, std::string_view name) {
  platform::SceneObject* blinker = car.FindChild(name);
  Animation* animation = blinker != nullptr ? blinker->GetComponent<Animation>() : nullptr;
  return animation != nullptr ? Ref<Animation>(*animation) : Ref<Animation>();
}

void Play(const Ref<Animation>& animation, std::string_view clip) {
  if (animation && animation->HasClip(clip)) animation->Play(clip);
}

// The clip at its first frame, shown, and then held there.
void Rewind(const Ref<Animation>& animation, std::string_view clip) {
  if (!animation || !animation->HasClip(clip)) return;
  // Sampling applies enabled clips only: enable it for the sample, then leave it disabled.
  animation->SetClipEnabled(clip, true);
  animation->SetTime(clip, 0.0f);
  animation->Sample();
  animation->SetClipEnabled(clip, false);
}

}  // namespace

std::optional<BlinkerPlay::CarBlinkerClips> BlinkerPlay::CarClips(int carIndex) {
  if (carIndex < 1 || carIndex > state::kCarCount) return std::nullopt;
  CarBlinkerClips clips{};
  for (const OwnClips& own : kOwnClips)
    if (own.car == carIndex) clips = own.clips;
  if (clips.leftRear.empty()) clips.leftRear = kDefaultLeftClip;
  if (clips.leftFront.empty()) clips.leftFront = kDefaultLeftClip;
  if (clips.rightRear.empty()) clips.rightRear = kDefaultRightClip;
  if (clips.rightFront.empty()) clips.rightFront = kDefaultRightClip;
  return clips;
}

void BlinkerPlay::Awake() {
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kFindBlinkersDelaySeconds).Then([this] { FindBlinkers(); }));
}

void BlinkerPlay::Start() { carSel = prefs().GetInt(state::keys::carSel); }

void BlinkerPlay::FindBlinkers() {
  platform::SceneObject* car = FindWithTag(state::kPlayerCarTag);
  if (car == nullptr) {
    log().Info("driving", "BlinkerPlay: no car tagged '{}'; the blinker buttons flash only themselves",
               state::kPlayerCarTag);
    return;
  }
  anim = AnimationUnder(*car, state::kLeftBlinkerName);
  animRight = AnimationUnder(*car, state::kRightBlinkerName);
  animFrontLeft = AnimationUnder(*car, state::kLeftFrontBlinkerName);
  animFrontRight = AnimationUnder(*car, state::kRightFrontBlinkerName);
}

void BlinkerPlay::Update() {
  if (a == 2) a = 0;
  if (b == 2) b = 0;
}

void BlinkerPlay::LeftBlinkerReset() {
  if (b != 1) return;
  b = 2;
  waterRightStop();
  // The stop silenced the ticking; the left side is about to blink.
  if (blinkersAudioSource) blinkersAudioSource->Play();
}

void BlinkerPlay::RightBlinkerReset() {
  if (a != 1) return;
  a = 2;
  waterStop();
  if (blinkersAudioSource) blinkersAudioSource->Play();
}

void BlinkerPlay::LeftBlinkerPlay() {
  // A second press in the frame the side went off reads the off state as 0, as the next frame would.
  if (a >= 2) a = 0;
  const std::int32_t old = a++;
  if (old == 0) AnimPlayLeft();
  if (a == 2) waterStop();
}

void BlinkerPlay::RightBlinkerPlay() {
  if (b >= 2) b = 0;
  const std::int32_t old = b++;
  if (old == 0) AnimPlayRight();
  if (b == 2) waterRightStop();
}

void BlinkerPlay::AnimPlayLeft() { PlaySide(leftBlinkerButtonAnim, anim, animFrontLeft, true); }
void BlinkerPlay::AnimPlayRight() { PlaySide(rightBlinkerButtonAnim, animRight, animFrontRight, false); }
void BlinkerPlay::waterStop() { StopSide(leftBlinkerButtonAnim, anim, animFrontLeft, true); }
void BlinkerPlay::waterRightStop() { StopSide(rightBlinkerButtonAnim, animRight, animFrontRight, false); }

void BlinkerPlay::PlaySide(const Ref<Animation>& button, const Ref<Animation>& rear, const Ref<Animation>& front,
                           bool left) {
  Play(button, state::kBlinkerButtonClip);
  if (blinkersAudioSource) blinkersAudioSource->Play();
  const auto clips = CarClips(carSel);
  if (!clips) return;
  Play(rear, left ? clips->leftRear : clips->rightRear);
  Play(front, left ? clips->leftFront : clips->rightFront);
}

void BlinkerPlay::StopSide(const Ref<Animation>& button, const Ref<Animation>& rear, const Ref<Animation>& front,
                           bool left) {
  Rewind(button, state::kBlinkerButtonClip);
  if (blinkersAudioSource) blinkersAudioSource->Stop();
  const auto clips = CarClips(carSel);
  if (!clips) return;
  Rewind(rear, left ? clips->leftRear : clips->rightRear);
  Rewind(front, left ? clips->leftFront : clips->rightFront);
}

}  // namespace driving
