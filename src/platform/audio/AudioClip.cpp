// AudioClip: in-memory mono samples.

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace platform::audio {

// Stores a clip's samples and derives its length from them, keeping the rate at 1 or more so the
// division is defined.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples, bool loopable)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), samples_(std::move(samples)), loopable_(loopable) {}

// 22050 samples at 44100 Hz last 0.5 s.
float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

}  // namespace platform::audio
