// AudioVoice: resampling playback of one clip.

#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::audio {

AudioVoice::AudioVoice(ClipPtr clip, bool loop, const std::atomic<float>* masterGain,
                       const std::atomic<float>* groupGain)
    : clip_(std::move(clip)), loop_(loop), masterGain_(masterGain), groupGain_(groupGain) {
  // A null or empty clip counts as ended from the start, which also keeps Advance from
  // dereferencing a null clip or wrapping by a zero length.
  if (!clip_ || clip_->frames() == 0) ended_ = true;
}

void AudioVoice::SetVolume(float volume) {
  // std::clamp would let NaN through, so a non-finite volume becomes silence before the range is
  // applied.
  volume_.store(std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f, std::memory_order_relaxed);
}

float AudioVoice::heardGain() const {
  const float master = masterGain_ != nullptr ? masterGain_->load(std::memory_order_relaxed) : 1.0f;
  const float group = groupGain_ != nullptr ? groupGain_->load(std::memory_order_relaxed) : 1.0f;
  return volume() * group * master;
}

void AudioVoice::SetPitch(float pitch) {
  pitch_.store(std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f, std::memory_order_relaxed);
}

double AudioVoice::position() const {
  if (!clip_) return 0.0;
  return frame_.load(std::memory_order_relaxed) / static_cast<double>(clip_->sampleRate());
}

void AudioVoice::Advance(double seconds) {
  if (ended() || seconds <= 0.0) return;
  const double length = static_cast<double>(clip_->frames());
  double f = frame_.load(std::memory_order_relaxed) + seconds * pitch() * clip_->sampleRate();
  if (loop_) {
    // fmod also copes with a step of several loop lengths; in a 44100-frame clip, 44000 + 441
    // wraps to 341.
    f = std::fmod(f, length);
  } else if (f >= length) {
    f = length;
    ended_.store(true, std::memory_order_release);
  }
  frame_.store(f, std::memory_order_relaxed);
}

void AudioVoice::Render(std::int16_t* out, int frames, int channels, int deviceRate) {
  // Gain, pitch and start position are read once per call, so a change made meanwhile is heard
  // from the next block.
  const float gain = heardGain();
  if (!clip_ || clip_->frames() == 0) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, std::int16_t{0});
    return;
  }
  const std::vector<float>& s = clip_->samples();
  const std::size_t n = s.size();
  // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz device steps by
  // 0.91875.
  const double step = pitch() * clip_->sampleRate() / static_cast<double>(std::max(1, deviceRate));
  double f = frame_.load(std::memory_order_relaxed);
  bool done = ended();
  for (int i = 0; i < frames; ++i) {
    float v = 0.0f;
    // Once a one-shot is done the loop goes on writing zeros, so the whole buffer is still
    // replaced.
    if (!done) {
      const auto i0 = static_cast<std::size_t>(f);
      const float t = static_cast<float>(f - static_cast<double>(i0));
      // Past the last sample a loop reads on into its start, a one-shot into silence.
      const float a = s[i0];
      const float b = i0 + 1 < n ? s[i0 + 1] : (loop_ ? s[0] : 0.0f);
      v = (a + (b - a) * t) * gain;
      f += step;
      if (f >= static_cast<double>(n)) {
        if (loop_) {
          f = std::fmod(f, static_cast<double>(n));
        } else {
          f = static_cast<double>(n);
          done = true;
        }
      }
    }
    // Clamping comes first because a scaled value above 32767 would not fit the 16-bit sample.
    const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    for (int c = 0; c < channels; ++c) out[i * channels + c] = sample;
  }
  frame_.store(f, std::memory_order_relaxed);
  // Stored after the position with release order, so a thread that sees this flag through ended()
  // also sees the final frame.
  if (done) ended_.store(true, std::memory_order_release);
}

}  // namespace platform::audio
