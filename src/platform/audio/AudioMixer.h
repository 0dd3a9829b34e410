#pragma once
// AudioMixer: the master mix with its one exposed parameter, "Volume", in decibels (0 dB = full
// level). Stored within [kMinDecibels, kMaxDecibels]; at kMinDecibels (−80 dB) or below the mix is
// silent, above it gain = 10^(dB/20). Like a desktop engine's mixer, reading or writing a parameter
// that is not exposed returns false.

#include <atomic>
#include <string_view>

namespace platform {
class Log;
}

namespace platform::audio {

class AudioMixer {
 public:
  static constexpr float kMinDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;
  static constexpr std::string_view kVolume = "Volume";

  explicit AudioMixer(Log* log = nullptr) : log_(log) {}

  static float DecibelsToGain(float dB);

  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;

  float volumeDecibels() const { return volumeDb_; }
  // The linear master gain the mixing applies (read from the audio thread).
  float masterGain() const { return gain_.load(std::memory_order_relaxed); }
  const std::atomic<float>* masterGainSource() const { return &gain_; }

 private:
  Log* log_;
  float volumeDb_ = 0.0f;
  std::atomic<float> gain_{1.0f};
};

}  // namespace platform::audio
