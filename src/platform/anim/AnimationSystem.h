#pragma once
// anim::AnimationSystem: the engine's animation module (frame step 5). Every live Animation
// registers itself when it becomes live; each frame the system advances them with the frame's
// scaled and unscaled times.

#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Modules.h"
#include "platform/core/Ref.h"

namespace platform::anim {

class AnimationSystem : public AnimationModule {
 public:
  // Creates the system as the engine's animation module (picking up live Animations) and returns it.
  static AnimationSystem& Install(Engine& engine);
  static AnimationSystem* Of(Engine& engine);

  void Advance(Engine& engine) override;
  void OnSceneActivated(Scene& scene) override;
  void Register(Animation& animation);

 private:
  std::vector<Ref<Animation>> animations_;
};

}  // namespace platform::anim
