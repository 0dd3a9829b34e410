#pragma once
// AudioVoice: one playing sound — a clip, a read position and the gains — shared by the main thread
// and SDL_mixer's audio thread. The mixer thread renders it through a channel effect; the null mixer
// advances it from the frame loop instead. Pitch is a playback rate: the clip is resampled on the fly
// (linear interpolation) with a continuous read position, so the engine note can follow the car's
// speed every frame without restarting or clicking. Settings are atomics so neither side locks.

#include <atomic>
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace platform::audio {

class AudioVoice {
 public:
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 4.0f;

  // `groupGain` is the gain of the mixer group it plays through (null: full level).
  AudioVoice(ClipPtr clip, bool loop, const std::atomic<float>* masterGain,
             const std::atomic<float>* groupGain = nullptr);

  void SetVolume(float volume);  // clamped to 0..1
  void SetPitch(float pitch);    // clamped to kMinPitch..kMaxPitch
  float volume() const { return volume_.load(std::memory_order_relaxed); }
  float pitch() const { return pitch_.load(std::memory_order_relaxed); }
  // volume × group gain × master gain: the level it is heard at.
  float heardGain() const;
  const ClipPtr& clip() const { return clip_; }
  bool loop() const { return loop_; }

  // Mixer thread: writes `frames` interleaved signed 16-bit frames of `channels` channels at
  // `deviceRate`, replacing what is there.
  void Render(std::int16_t* out, int frames, int channels, int deviceRate);
  // Null mixer: moves on by `seconds` of real time.
  void Advance(double seconds);

  // A one-shot that reached its end; loops never end.
  bool ended() const { return ended_.load(std::memory_order_acquire); }
  // Seconds into the clip (at the clip's own rate).
  double position() const;

 private:
  ClipPtr clip_;
  bool loop_;
  const std::atomic<float>* masterGain_;
  const std::atomic<float>* groupGain_;
  std::atomic<float> volume_{1.0f};
  std::atomic<float> pitch_{1.0f};
  std::atomic<double> frame_{0.0};  // read position in clip frames
  std::atomic<bool> ended_{false};
};

}  // namespace platform::audio
