#pragma once
// SoundChanger: the sound on/off selector, driven by a pair of arrow buttons. Off keeps the mixer's
// "Volume" (truncated to whole decibels) as "lastVolume" and silences the mixer (−80 dB); on puts
// "lastVolume" back (only while the mixer is silent, so a level the volume slider set is kept). Each choice shows its
// label and is saved as "soundSelected"; the saved choice is re-applied when it starts.
//
// `volume` is the mixer level read by GetCurrentVolume: when it starts with the sound on, and before
// each arrow press while the sound is on, so switching off keeps the level the player hears. Starting
// with the sound off keeps the saved "lastVolume".

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform::audio {
class AudioMixer;
}

namespace menus {

class SoundChanger : public platform::Behaviour {
 public:
  static constexpr std::int32_t kChoices = 2;
  static constexpr float kSilence = -80.0f;

  std::int32_t soundSelected = 0;  // 1 on, 2 off once started
  // The mix whose "Volume" is switched; unset: the engine's audio mixer.
  platform::audio::AudioMixer* masterMixer = nullptr;
  std::int32_t lastVolume = 0;  // dB
  std::int32_t newVolume = 0;   // declared only
  float volume = 0.0f;          // dB, the last level read from the mixer
  platform::Ref<platform::SceneObject> ON;
  platform::Ref<platform::SceneObject> OFF;

  void SoundLeft() { --soundSelected; }
  void SoundRight() { ++soundSelected; }
  void UpdateSoundLimit();
  void SoundInvoke();
  void SoundSelected1();
  void SoundSelected2();
  // Off: switches the sound on (through SoundSelected1).
  void SwtichSoundOffOn();
  void GetCurrentVolume();
  // The arrow buttons: step, clamp, apply.
  void LeftPressed();
  void RightPressed();

 protected:
  void Start() override;

 private:
  platform::audio::AudioMixer* Mixer() const;
  void Arrow(int step);
};

}  // namespace menus
