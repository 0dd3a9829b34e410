#pragma once
// AudioSource: a component that plays one clip. Fields can change at any time; a playing voice picks
// up volume and pitch changes in the same frame. Pitch is a playback rate (1 = as recorded, 2 = an
// octave up and twice as fast) applied by resampling — the engine note's pitch follows the car's
// speed this way, without restarts. A source plays on enabling when playOnAwake is set, and stops
// when disabled or destroyed. Without an installed AudioSystem it stays silent.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace platform::audio {

class AudioSource : public Component {
 public:
  ClipPtr clip;
  bool loop = false;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // AudioVoice::kMinPitch..kMaxPitch
  bool playOnAwake = false;
  // The mixer group it plays through, taken when it starts playing; unset: the clip's own
  // (ClipLibrary::GroupOf: music for the music clips, effects for the rest).
  std::optional<MixerGroup> group;

  // Takes the named clip from the audio system's library (logged when unknown). False when missing.
  bool UseClip(std::string_view name);

  // From the start (again, if already playing).
  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;
  // The level it is heard at (its volume × its group's and the master gain); 0 when not playing.
  float heardGain() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  std::uint32_t voice_ = 0;
  bool warnedNoSystem_ = false;
};

}  // namespace platform::audio
