// AudioMixer: the "Volume" parameter and its decibel-to-gain curve.

#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace platform::audio {

float AudioMixer::DecibelsToGain(float dB) {
  if (!(dB > kMinDecibels)) return 0.0f;  // also NaN
  return std::pow(10.0f, std::min(dB, kMaxDecibels) / 20.0f);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  if (name != kVolume) {
    if (log_ != nullptr) log_->Warn("audio", "mixer has no exposed parameter \"{}\"", name);
    return false;
  }
  if (std::isnan(value)) {
    if (log_ != nullptr) log_->Warn("audio", "mixer \"Volume\" set to NaN; kept at {} dB", volumeDb_);
    return false;
  }
  volumeDb_ = std::clamp(value, kMinDecibels, kMaxDecibels);
  gain_.store(DecibelsToGain(volumeDb_), std::memory_order_relaxed);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  if (name != kVolume) return false;
  value = volumeDb_;
  return true;
}

}  // namespace platform::audio
