#pragma once
// anim::AnimationClip: a named, timed description of property changes. Each curve drives one float
// property of the animated object or of a named child (found anywhere below it) through keyframes,
// interpolated linearly or smoothly (ease in and out between keys). Events call a function when
// playback passes their time. Authored in code:
//
//   anim::AnimationClip("Pulse", 1.0f).Loop()
//       .Scale({{0.0f, {1, 1, 1}}, {0.5f, {1.1f, 1.1f, 1}}, {1.0f, {1, 1, 1}}}, anim::Interp::Smooth)
//       .Alpha({{0.0f, 0.0f}, {0.3f, 1.0f}}, anim::Interp::Linear, "Glow")
//       .Event(1.0f, [&] { ... });

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform::anim {

enum class WrapMode { Once, Loop, PingPong };
enum class Interp { Linear, Smooth, Constant };

enum class Property {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  AnchoredPositionX,
  AnchoredPositionY,  // RectTransform
  SizeDeltaX,
  SizeDeltaY,  // RectTransform
  ColorR,
  ColorG,
  ColorB,
  ColorA,  // the ui::Graphic (Image or Text) of the object
  LocalEulerX,
  LocalEulerY,
  LocalEulerZ,  // local Euler angles in degrees; one curve per clip turns a hinge about one axis
};

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

struct Curve {
  std::string path;  // child object name; empty = the animated object itself
  Property property = Property::LocalPositionX;
  Interp interp = Interp::Linear;
  std::vector<Keyframe> keys;  // sorted by time

  float Evaluate(float time) const;
};

struct AnimationEvent {
  float time = 0.0f;
  std::function<void()> action;
};

template <class V>
struct Key {
  float time;
  V value;
};

class AnimationClip {
 public:
  AnimationClip(std::string name, float length);

  AnimationClip& Wrap(WrapMode mode) {
    wrapMode = mode;
    return *this;
  }
  AnimationClip& Loop() { return Wrap(WrapMode::Loop); }
  AnimationClip& PingPong() { return Wrap(WrapMode::PingPong); }
  // Runs on real time: keeps playing while the game is paused (time scale 0).
  AnimationClip& Unscaled(bool unscaled = true) {
    unscaledTime = unscaled;
    return *this;
  }
  AnimationClip& Curve(Property property, std::vector<Keyframe> keys, Interp interp = Interp::Linear,
                       std::string path = {});
  AnimationClip& Position(const std::vector<Key<glm::vec3>>& keys, Interp interp = Interp::Linear,
                          std::string path = {});
  AnimationClip& Scale(const std::vector<Key<glm::vec3>>& keys, Interp interp = Interp::Linear, std::string path = {});
  AnimationClip& AnchoredPosition(const std::vector<Key<glm::vec2>>& keys, Interp interp = Interp::Linear,
                                  std::string path = {});
  AnimationClip& Size(const std::vector<Key<glm::vec2>>& keys, Interp interp = Interp::Linear, std::string path = {});
  AnimationClip& Color(const std::vector<Key<glm::vec4>>& keys, Interp interp = Interp::Linear, std::string path = {});
  // Degrees about one local axis (0 = x, 1 = y, 2 = z), the other two angles kept.
  AnimationClip& Turn(int axis, std::vector<Keyframe> keys, Interp interp = Interp::Linear, std::string path = {}) {
    return Curve(static_cast<Property>(static_cast<int>(Property::LocalEulerX) + axis), std::move(keys), interp,
                 std::move(path));
  }
  AnimationClip& Alpha(std::vector<Keyframe> keys, Interp interp = Interp::Linear, std::string path = {}) {
    return Curve(Property::ColorA, std::move(keys), interp, std::move(path));
  }
  AnimationClip& Event(float time, std::function<void()> action);

  std::string name;
  float length;
  WrapMode wrapMode = WrapMode::Once;
  bool unscaledTime = false;
  std::vector<anim::Curve> curves;
  std::vector<AnimationEvent> events;

 private:
  template <int N, class V>
  AnimationClip& Vector(Property first, const std::vector<Key<V>>& keys, Interp interp, const std::string& path);
};

}  // namespace platform::anim
