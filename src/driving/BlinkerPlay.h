#pragma once
// BlinkerPlay: the left and right blinker buttons. A press of one side's button switches that side
// on or off (presses alternate on, off, on...), and pressing one side while the other blinks stops
// the other first. A side that blinks plays its car's blinker clips on the car's rear and front
// blinker objects, flashes its button (clip "BlinkerButtonAnimation") and ticks; a side switched off
// shows the first frame of each clip (lamps dark, button unlit) and the ticking stops. Which clips a
// car plays is the table of CarClips, by the driven car's index ("carSel"); the blinker objects are
// found under the car tagged "Player2" 0.2 s after the behaviour is created. Depends on core, anim,
// audio (AudioSource) and state (saved keys, names).

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace driving {

class BlinkerPlay : public platform::Behaviour {
 public:
  static constexpr double kFindBlinkersDelaySeconds = 0.2;

  // The clips one car plays: the left side's on its rear and front blinker, the right side's likewise.
  struct CarBlinkerClips {
    std::string_view leftRear, leftFront, rightRear, rightFront;
  };
  static constexpr std::string_view kDefaultLeftClip = "MercGLELeftBlinkerWater";
  static constexpr std::string_view kDefaultRightClip = "MercGLERightBlinkerWater";
  // The clips of car `carIndex`; none outside 1..26.
  static std::optional<CarBlinkerClips> CarClips(int carIndex);

  platform::Ref<platform::anim::Animation> anim;       // on "LeftBlinker"
  platform::Ref<platform::anim::Animation> animRight;  // on "RightBlinker"
  platform::Ref<platform::anim::Animation> animFrontLeft;
  platform::Ref<platform::anim::Animation> animFrontRight;
  platform::Ref<platform::anim::Animation> leftBlinkerButtonAnim;
  platform::Ref<platform::anim::Animation> rightBlinkerButtonAnim;
  platform::Ref<platform::audio::AudioSource> blinkersAudioSource;
  std::int32_t carSel = 0;
  // Per side: 0 off, 1 on, 2 just switched off (0 again from the next frame).
  std::int32_t a = 0;
  std::int32_t b = 0;

  // Bound to the left button, in this order: the right side stops, then the left side toggles.
  void LeftBlinkerReset();
  void LeftBlinkerPlay();
  void RightBlinkerReset();
  void RightBlinkerPlay();
  // Start and stop one side.
  void AnimPlayLeft();
  void AnimPlayRight();
  void waterStop();
  void waterRightStop();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FindBlinkers();
  void PlaySide(const platform::Ref<platform::anim::Animation>& button,
                const platform::Ref<platform::anim::Animation>& rear,
                const platform::Ref<platform::anim::Animation>& front, bool left);
  void StopSide(const platform::Ref<platform::anim::Animation>& button,
                const platform::Ref<platform::anim::Animation>& rear,
                const platform::Ref<platform::anim::Animation>& front, bool left);
};

}  // namespace driving
