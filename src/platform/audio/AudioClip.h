#pragma once
// AudioClip: a sound held in memory as mono float samples (−1..1) at its own sample rate. Clips are
// immutable once made and shared (std::shared_ptr<const AudioClip>) by every source that plays them.

#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples, bool loopable);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  std::size_t frames() const { return samples_.size(); }
  // Seconds at pitch 1.
  float length() const;
  // Made to repeat without a click (its end runs on into its start).
  bool loopable() const { return loopable_; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
  bool loopable_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform::audio
