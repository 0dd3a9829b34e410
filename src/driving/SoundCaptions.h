#pragma once
// SoundCaptions: one caption line for the game's sounds ("[blinker ticking]", "[crash]"), shown
// while a sound plays and a little after it stops, so a short beep can still be read. Each cue says
// what its sound is saying now, or nothing while it is silent; the line shows every speaking cue in
// the order given, and hides when none speaks. Depends on core and ui (Text).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace driving {

class SoundCaptions : public platform::Behaviour {
 public:
  static constexpr float kLingerSeconds = 0.8f;

  // The caption of a sound playing now, or empty while it is silent.
  using Cue = std::function<std::string()>;
  std::vector<Cue> cues;
  platform::Ref<platform::SceneObject> panel;  // shown while there is a caption
  platform::Ref<platform::ui::Text> line;

  // What the line shows now ("" while hidden).
  const std::string& shownText() const { return shown_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Heard {
    std::string caption;
    float sinceHeard = 1e9f;
  };
  std::vector<Heard> heard_;
  std::string shown_;
  bool applied_ = false;
};

}  // namespace driving
