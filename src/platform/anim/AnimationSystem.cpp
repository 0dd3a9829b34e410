// AnimationSystem: the registry of live Animations and their per-frame advance.
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace platform::anim {

// Holds references to animations and advances the active ones each frame. Install scans the
// persistent and active scenes, so animations enabled before the system existed are picked up too.
AnimationSystem& AnimationSystem::Install(Engine& engine) {
  auto system = std::make_unique<AnimationSystem>();
  AnimationSystem& ref = *system;
  engine.modules().animation = std::move(system);
  for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()}) ref.OnSceneActivated(*scene);
  return ref;
}

AnimationSystem* AnimationSystem::Of(Engine& engine) {
  return dynamic_cast<AnimationSystem*>(engine.modules().animation.get());
}

void AnimationSystem::OnSceneActivated(Scene& scene) {
  for (const auto& object : scene.objects())
    for (Animation* a : object->GetComponents<Animation>())
      if (a->isActiveAndEnabled()) Register(*a);
}

void AnimationSystem::Register(Animation& animation) {
  // A second entry would advance the animation twice per frame, and scene scans can meet one that
  // is already registered.
  for (const auto& a : animations_)
    if (a.get() == &animation) return;
  animations_.push_back(Ref<Animation>(animation));
}

void AnimationSystem::Advance(Engine& engine) {
  // Only destroyed animations leave the list; a disabled one stays and is skipped below.
  std::erase_if(animations_, [](const Ref<Animation>& a) { return !a; });
  const float dt = engine.time().deltaTime(), unscaled = engine.time().unscaledDeltaTime();
  // A copy: events may create or destroy animations.
  const std::vector<Ref<Animation>> live = animations_;
  // Checked again at each step, because an event fired earlier in this loop may have destroyed or
  // disabled a later animation.
  for (const Ref<Animation>& ref : live)
    if (Animation* a = ref.get(); a != nullptr && a->isActiveAndEnabled()) a->Advance(dt, unscaled);
}

}  // namespace platform::anim
