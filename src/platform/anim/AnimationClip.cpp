// Clip authoring and curve evaluation.
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace platform::anim {

// Stores keyframe curves and timed events in a clip, and works out a curve's value at a given
// time. The typed builders split vector keys into one float curve per component and pass each to
// Curve, which sorts the keys; Evaluate's binary search depends on that order. Times outside the
// keys hold the nearest end value, and a curve without keys gives 0.
float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t. With t strictly between the first and last key times, next
  // is neither begin nor end, so next - 1 exists. Keys at 0, 1, 1 and 2 with t = 1 give the second
  // key at 1 as a, so two keys at one time make a step.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  float u = span > 0.0f ? (t - a.time) / span : 1.0f;
  switch (interp) {
    case Interp::Linear: break;
    // Eases in and out: keys at 1 and 3 with t = 1.5 give u = 0.25, which becomes 0.15625.
    case Interp::Smooth: u = u * u * (3.0f - 2.0f * u); break;
    // Holds a's value until t reaches the next key, which then becomes a.
    case Interp::Constant: u = 0.0f; break;
  }
  return a.value + (b.value - a.value) * u;
}

// A negative, infinite or NaN length becomes 0, which keeps the range that Event clamps to in
// order.
AnimationClip::AnimationClip(std::string clipName, float clipLength)
    : name(std::move(clipName)), length(std::isfinite(clipLength) ? std::max(clipLength, 0.0f) : 0.0f) {}

AnimationClip& AnimationClip::Curve(Property property, std::vector<Keyframe> keys, Interp interp, std::string path) {
  // Stable, so keys sharing a time keep the order they were given in, and that order decides which
  // way a step goes.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  curves.push_back({std::move(path), property, interp, std::move(keys)});
  return *this;
}

template <int N, class V>
AnimationClip& AnimationClip::Vector(Property first, const std::vector<Key<V>>& keys, Interp interp,
                                     const std::string& path) {
  for (int c = 0; c < N; ++c) {
    std::vector<Keyframe> channel;
    for (const auto& k : keys) channel.push_back({k.time, k.value[c]});
    // Relies on the components of a property being consecutive enumerators in x, y, z or r, g, b,
    // a order: LocalScaleX + 2 is LocalScaleZ.
    Curve(static_cast<Property>(static_cast<int>(first) + c), std::move(channel), interp, path);
  }
  return *this;
}

AnimationClip& AnimationClip::Position(const std::vector<Key<glm::vec3>>& keys, Interp interp, std::string path) {
  return Vector<3>(Property::LocalPositionX, keys, interp, path);
}
AnimationClip& AnimationClip::Scale(const std::vector<Key<glm::vec3>>& keys, Interp interp, std::string path) {
  return Vector<3>(Property::LocalScaleX, keys, interp, path);
}
AnimationClip& AnimationClip::AnchoredPosition(const std::vector<Key<glm::vec2>>& keys, Interp interp,
                                               std::string path) {
  return Vector<2>(Property::AnchoredPositionX, keys, interp, path);
}
AnimationClip& AnimationClip::Size(const std::vector<Key<glm::vec2>>& keys, Interp interp, std::string path) {
  return Vector<2>(Property::SizeDeltaX, keys, interp, path);
}
AnimationClip& AnimationClip::Color(const std::vector<Key<glm::vec4>>& keys, Interp interp, std::string path) {
  return Vector<4>(Property::ColorR, keys, interp, path);
}

AnimationClip& AnimationClip::Event(float time, std::function<void()> action) {
  // An empty action is dropped. In a clip of length 1, an event at 1.5 is moved to 1. Events stay
  // in the order they were added, not in time order.
  if (action) events.push_back({std::clamp(time, 0.0f, length), std::move(action)});
  return *this;
}

}  // namespace platform::anim
