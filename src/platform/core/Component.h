#pragma once
// Component: a part attached to a scene object (behaviours, and the engine's renderers, colliders,
// UI controls...). The scene drives its lifecycle: Awake once when its object is first active (after
// the authoring of its scene or prefab has finished), OnEnable / OnDisable as it becomes live or stops
// being live (enabled and its object active in the hierarchy), OnDestroy when destroyed if it was
// ever awake.

#include "platform/core/Object.h"

namespace platform {

class Engine;
class Scene;
class SceneObject;
class Transform;

class Component : public Object {
 public:
  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  bool isDestroyPending() const { return destroyPending_; }

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Scene;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;
  bool authoringPending_ = false;
  bool destroyPending_ = false;
};

}  // namespace platform
