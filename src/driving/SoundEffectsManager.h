#pragma once
// SoundEffectsManager: the car's short sounds played by buttons: the handbrake's ratchet and the
// blinker's tick, each from its start on every press. Depends on core and audio.

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace driving {

class SoundEffectsManager : public platform::Behaviour {
 public:
  platform::Ref<platform::audio::AudioSource> handbrakeAudioSource;
  platform::Ref<platform::audio::AudioSource> blinkersAudioSource;

  void HandBrakeSoundEffectPlay();
  void BlinkersSoundEffectPlay();
};

}  // namespace driving
