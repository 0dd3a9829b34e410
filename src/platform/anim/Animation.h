#pragma once
// anim::Animation: plays named AnimationClips on its object. Play(name) stops the other clips and
// starts the named one from the beginning (a clip already playing continues where it is); Stop
// rewinds. A clip plays while it is enabled: SetClipEnabled(false) pauses it where it is.
// Advance (called by the AnimationSystem, frame step 5) moves each enabled clip by the scaled frame
// time, or the real one for clips marked unscaled, applies its curves and raises the events it
// passed — each once per pass, also when one frame jumps over several. A Once clip holds its last
// pose and stops at its end.

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace platform::anim {

class Animation : public Component {
 public:
  Animation() = default;

  // Plays the first clip when the component becomes live.
  bool playAutomatically = false;

  // Replaces a clip of the same name.
  void AddClip(AnimationClip clip);
  bool HasClip(std::string_view name) const;
  const AnimationClip* Clip(std::string_view name) const;

  // False (and a line in the log under "anim") when there is no clip of that name.
  bool Play(std::string_view name);
  bool Play();  // the first clip
  void Stop();
  void Stop(std::string_view name);
  void Rewind(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  float Time(std::string_view name) const;
  // Moves a clip's playhead without raising events (the pose changes on the next Sample or Advance).
  void SetTime(std::string_view name, float time);
  void SetClipEnabled(std::string_view name, bool enabled);
  // Applies the enabled clips at their current times.
  void Sample();

  // Moves the enabled clips on by one frame: `scaledDt` for game-time clips, `unscaledDt` for the rest.
  void Advance(float scaledDt, float unscaledDt);

 protected:
  void OnEnable() override;

 private:
  struct State {
    AnimationClip clip;
    float time = 0.0f;
    bool enabled = false;
    bool fresh = false;  // events at time 0 are still due
    std::uint32_t generation = 0;
  };
  State* Find(std::string_view name);
  const State* Find(std::string_view name) const;
  bool Missing(std::string_view name) const;
  void Apply(const State& state);
  float LocalTime(const State& state, float time) const;

  std::vector<State> states_;
};

}  // namespace platform::anim
