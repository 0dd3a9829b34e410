// Animation playback: clip states, wrap modes, event passes and applying curves to the object.
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform::anim {

Animation::State* Animation::Find(std::string_view name) {
  for (State& s : states_)
    if (s.clip.name == name) return &s;
  return nullptr;
}

const Animation::State* Animation::Find(std::string_view name) const {
  for (const State& s : states_)
    if (s.clip.name == name) return &s;
  return nullptr;
}

// Always returns false, so Play can log and report failure in one statement.
bool Animation::Missing(std::string_view name) const {
  engine().log().Warn("anim", "No animation clip '{}' on '{}'", name, object().name());
  return false;
}

void Animation::AddClip(AnimationClip clip) {
  if (State* s = Find(clip.name)) {
    // Only the clip data is replaced: time, enabled state and generation stay, so a playing clip
    // goes on with the new curves from the same time.
    s->clip = std::move(clip);
    return;
  }
  states_.push_back({std::move(clip)});
}

bool Animation::HasClip(std::string_view name) const { return Find(name) != nullptr; }

const AnimationClip* Animation::Clip(std::string_view name) const {
  const State* s = Find(name);
  return s != nullptr ? &s->clip : nullptr;
}

bool Animation::Play(std::string_view name) {
  State* target = Find(name);
  if (target == nullptr) return Missing(name);
  // The generation goes up whenever a clip is started or stopped. Advance compares it after each
  // event to notice that the clip it is working on was changed by that event.
  for (State& s : states_)
    if (&s != target && s.enabled) {
      s.enabled = false;
      s.time = 0.0f;
      ++s.generation;
    }
  if (!target->enabled) {
    target->enabled = true;
    target->time = 0.0f;
    // Marks events at time 0 as due; the next Advance would otherwise raise only events later than
    // the previous time.
    target->fresh = true;
    ++target->generation;
  }
  return true;
}

bool Animation::Play() {
  if (states_.empty()) return Missing("(first clip)");
  return Play(states_.front().clip.name);
}

// Clears the playback state only: the object keeps the last pose applied to it.
void Animation::Stop() {
  for (State& s : states_) {
    s.enabled = false;
    s.time = 0.0f;
    ++s.generation;
  }
}

void Animation::Stop(std::string_view name) {
  if (State* s = Find(name)) {
    s->enabled = false;
    s->time = 0.0f;
    ++s->generation;
  }
}

// Leaves the enabled state alone, so a playing clip starts over and a stopped one stays stopped.
void Animation::Rewind(std::string_view name) {
  if (State* s = Find(name)) {
    s->time = 0.0f;
    s->fresh = true;
  } else {
    Missing(name);
  }
}

bool Animation::IsPlaying(std::string_view name) const {
  const State* s = Find(name);
  return s != nullptr && s->enabled;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.enabled; });
}

float Animation::Time(std::string_view name) const {
  const State* s = Find(name);
  return s != nullptr ? s->time : 0.0f;
}

void Animation::SetTime(std::string_view name, float time) {
  State* s = Find(name);
  if (s == nullptr) {
    Missing(name);
    return;
  }
  // Negative and non-finite times become 0; there is no upper limit here, because LocalTime folds
  // or clamps the value when it is applied.
  s->time = std::isfinite(time) ? std::max(0.0f, time) : 0.0f;
  // Moving to 1.5 skips an event at 1.0 for good in that pass, while moving to 0 makes events at
  // time 0 due again.
  s->fresh = s->time == 0.0f;
}

void Animation::SetClipEnabled(std::string_view name, bool enabled) {
  State* s = Find(name);
  if (s == nullptr) {
    Missing(name);
    return;
  }
  // Only a real change counts, so a redundant call from inside an event does not cut off the
  // events still due.
  if (s->enabled != enabled) ++s->generation;
  s->enabled = enabled;
}

// SetClipEnabled can leave several clips enabled; they apply in list order, so the later one wins
// on a shared property.
void Animation::Sample() {
  for (const State& s : states_)
    if (s.enabled) Apply(s);
}

float Animation::LocalTime(const State& s, float t) const {
  const float length = s.clip.length;
  // Also keeps fmod below from dividing by zero.
  if (length <= 0.0f) return 0.0f;
  switch (s.clip.wrapMode) {
    case WrapMode::Once: return std::min(t, length);
    case WrapMode::Loop: return std::fmod(t, length);
    case WrapMode::PingPong: {
      // With length 2 and t = 3, m is 3 and the result is 4 - 3 = 1, on the way back.
      const float m = std::fmod(t, 2.0f * length);
      return m <= length ? m : 2.0f * length - m;
    }
  }
  return t;
}

void Animation::Apply(const State& s) {
  const float t = LocalTime(s, s.time);
  for (const Curve& curve : s.clip.curves) {
    SceneObject* target = curve.path.empty() ? &object() : object().FindChild(curve.path);
    // A path that finds no child skips this curve only; the others still apply.
    if (target == nullptr) continue;
    const float v = curve.Evaluate(t);
    const int p = static_cast<int>(curve.property);
    Transform& tr = target->transform();
    // The range tests follow the order of the Property enumerators, and each subtraction turns a
    // property into a component index, Y giving 1. Reordering the enum would break both.
    if (curve.property <= Property::LocalPositionZ) {
      // Reads the whole vector and changes one component, so curves for the other axes keep their
      // results.
      glm::vec3 pos = tr.localPosition();
      pos[p - static_cast<int>(Property::LocalPositionX)] = v;
      tr.SetLocalPosition(pos);
    } else if (curve.property <= Property::LocalScaleZ) {
      glm::vec3 scale = tr.localScale();
      scale[p - static_cast<int>(Property::LocalScaleX)] = v;
      tr.SetLocalScale(scale);
    } else if (curve.property <= Property::SizeDeltaY) {
      auto* rt = target->GetComponent<ui::RectTransform>();
      if (rt == nullptr) continue;
      if (curve.property <= Property::AnchoredPositionY)
        rt->anchoredPosition[p - static_cast<int>(Property::AnchoredPositionX)] = v;
      else
        rt->sizeDelta[p - static_cast<int>(Property::SizeDeltaX)] = v;
    } else if (curve.property >= Property::LocalEulerX) {
      glm::vec3 euler = tr.localEulerAngles();
      euler[p - static_cast<int>(Property::LocalEulerX)] = v;
      tr.SetLocalEulerAngles(euler);
    } else {
      for (ui::Graphic* g : target->GetComponents<ui::Graphic>()) g->color[p - static_cast<int>(Property::ColorR)] = v;
    }
  }
}

void Animation::Advance(float scaledDt, float unscaledDt) {
  Ref<Animation> self(*this);
  // Goes by index because an event may add clips and move the vector's storage. A later clip
  // started by an event is still advanced in this same call.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    State& s = states_[i];
    if (!s.enabled) continue;
    const float dt = s.clip.unscaledTime ? unscaledDt : scaledDt;
    const float length = s.clip.length;
    const float previous = s.time;
    float current = previous + std::max(0.0f, dt);
    // Looping clips let time grow past the length; the pass number is worked out from that total.
    if (s.clip.wrapMode == WrapMode::Once || length <= 0.0f) current = std::min(current, length);

    // Events passed this frame, in order: (previous, current], plus time 0 on a fresh start.
    struct Due {
      float at;
      std::function<void()> action;
    };
    // Holds copies of the actions, so they stay valid if an event replaces the clip or moves the
    // states.
    std::vector<Due> due;
    if (!s.clip.events.empty()) {
      const bool once = s.clip.wrapMode == WrapMode::Once || length <= 0.0f;
      // With length 2, going from 1.5 to 4.5 covers passes 0 to 2, so a looping event at 0.5 is
      // raised for 2.5 and 4.5.
      const long firstPass = once ? 0 : static_cast<long>(std::floor(previous / length));
      const long lastPass = once ? 0 : static_cast<long>(std::floor(current / length));
      for (long pass = firstPass; pass <= lastPass; ++pass)
        for (const AnimationEvent& e : s.clip.events) {
          const bool backwards = s.clip.wrapMode == WrapMode::PingPong && (pass % 2) == 1;
          // Odd PingPong passes run backwards: with length 2, an event at 0.5 falls at 2 + 1.5 =
          // 3.5 in pass 1.
          const float at = static_cast<float>(pass) * length + (backwards ? length - e.time : e.time);
          // An event exactly at `current` is raised now and not next frame, when the same time is
          // `previous`.
          if ((at > previous || (s.fresh && at >= previous)) && at <= current) due.push_back({at, e.action});
        }
      // Events may be listed out of order and backward passes reverse them; the stable sort keeps
      // list order for equal times.
      std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    }
    // Time and pose are written before the actions run, so an event sees this frame's state and
    // its own changes are not overwritten.
    s.time = current;
    s.fresh = false;
    const bool finished = (s.clip.wrapMode == WrapMode::Once || length <= 0.0f) && current >= length;
    const std::uint32_t generation = s.generation;
    Apply(s);
    for (const Due& d : due) {
      d.action();
      // The event may have stopped the clip, played another, added clips or destroyed us.
      if (!self || i >= states_.size() || states_[i].generation != generation) break;
    }
    // `self` turns empty if an event destroyed this component, and no member may be touched after
    // that.
    if (!self) return;
    // A clip that an event stopped or restarted has a new generation and is left alone. Otherwise
    // it is switched off with its time still at the end, and the next Play starts it from 0.
    if (finished && i < states_.size() && states_[i].generation == generation) {
      states_[i].enabled = false;
      ++states_[i].generation;
    }
  }
}

void Animation::OnEnable() {
  if (AnimationSystem* system = AnimationSystem::Of(engine())) system->Register(*this);
  // The empty test keeps a component without clips from logging a missing one.
  if (playAutomatically && !states_.empty()) Play();
}

}  // namespace platform::anim
