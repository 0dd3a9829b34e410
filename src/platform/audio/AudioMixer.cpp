// AudioMixer: the "Volume" parameter and its decibel-to-gain curve.

#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace platform::audio {

// Finds mixer parameters by name and keeps each level in decibels beside its linear gain. SetFloat
// clamps the level, converts it here and stores the gain in an atomic that the audio thread reads.
float AudioMixer::DecibelsToGain(float dB) {
  if (!(dB > kMinDecibels)) return 0.0f;  // also NaN
  // Every 20 dB is a factor of ten: -20 gives 0.1 and the 20 dB cap gives 10.
  return std::pow(10.0f, std::min(dB, kMaxDecibels) / 20.0f);
}

float* AudioMixer::Decibels(std::string_view name) {
  if (name == kVolume) return &volumeDb_;
  for (std::size_t i = 0; i < kMixerGroupCount; ++i)
    if (name == kGroupVolumes[i]) return &groupDb_[i];
  return nullptr;
}

// Must know the same names as Decibels, since SetFloat checks only that result before using this
// one.
std::atomic<float>* AudioMixer::Gain(std::string_view name) {
  if (name == kVolume) return &gain_;
  for (std::size_t i = 0; i < kMixerGroupCount; ++i)
    if (name == kGroupVolumes[i]) return &groupGain_[i];
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  float* dB = Decibels(name);
  if (dB == nullptr) {
    if (log_ != nullptr) log_->Warn("audio", "mixer has no exposed parameter \"{}\"", name);
    return false;
  }
  // Clamping would let NaN through, so it is refused first and the old level stays.
  if (std::isnan(value)) {
    if (log_ != nullptr) log_->Warn("audio", "mixer \"{}\" set to NaN; kept at {} dB", name, *dB);
    return false;
  }
  *dB = std::clamp(value, kMinDecibels, kMaxDecibels);
  // Relaxed order is enough, as no other data is published with the gain.
  Gain(name)->store(DecibelsToGain(*dB), std::memory_order_relaxed);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  const float* dB = const_cast<AudioMixer*>(this)->Decibels(name);
  if (dB == nullptr) return false;
  value = *dB;
  return true;
}

}  // namespace platform::audio
