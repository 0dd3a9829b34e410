#pragma once
// AudioMixer: the master mix with its exposed parameters in decibels (0 dB = full level): "Volume",
// the master, and one per group of sounds, "MusicVolume" and "EffectsVolume". Each is stored within
// [kMinDecibels, kMaxDecibels]; at kMinDecibels (−80 dB) or below it is silent, above it gain =
// 10^(dB/20). A sound is heard at its own volume × its group's gain × the master gain. Like a desktop
// engine's mixer, reading or writing a parameter that is not exposed returns false.

#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

namespace platform {
class Log;
}

namespace platform::audio {

// The mixer group a sound plays through.
enum class MixerGroup { Music, Effects, Count };
inline constexpr std::size_t kMixerGroupCount = static_cast<std::size_t>(MixerGroup::Count);

class AudioMixer {
 public:
  static constexpr float kMinDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;
  static constexpr std::string_view kVolume = "Volume";
  static constexpr std::string_view kMusicVolume = "MusicVolume";
  static constexpr std::string_view kEffectsVolume = "EffectsVolume";
  // The parameter of each group, by MixerGroup.
  static constexpr std::array<std::string_view, kMixerGroupCount> kGroupVolumes{kMusicVolume, kEffectsVolume};

  explicit AudioMixer(Log* log = nullptr) : log_(log) {}

  static float DecibelsToGain(float dB);

  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;

  float volumeDecibels() const { return volumeDb_; }
  // The linear master gain the mixing applies (read from the audio thread).
  float masterGain() const { return gain_.load(std::memory_order_relaxed); }
  const std::atomic<float>* masterGainSource() const { return &gain_; }
  // A group's level in dB and its linear gain (read from the audio thread).
  float groupDecibels(MixerGroup group) const { return groupDb_[Index(group)]; }
  float groupGain(MixerGroup group) const { return groupGain_[Index(group)].load(std::memory_order_relaxed); }
  const std::atomic<float>* groupGainSource(MixerGroup group) const { return &groupGain_[Index(group)]; }

 private:
  static std::size_t Index(MixerGroup group) {
    const auto i = static_cast<std::size_t>(group);
    return i < kMixerGroupCount ? i : static_cast<std::size_t>(MixerGroup::Effects);
  }
  // The stored level of the parameter `name`, or null when it is not exposed.
  float* Decibels(std::string_view name);
  std::atomic<float>* Gain(std::string_view name);

  Log* log_;
  float volumeDb_ = 0.0f;
  std::atomic<float> gain_{1.0f};
  std::array<float, kMixerGroupCount> groupDb_{};
  std::array<std::atomic<float>, kMixerGroupCount> groupGain_{1.0f, 1.0f};
};

}  // namespace platform::audio
