/*
 * Passes changes in the state of an object or component on to the owning Scene, which runs the
 * lifecycle that follows from them.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const { return scene_->engine(); }

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A reader watching the parent's childrenRevision must notice this switch, though the child list
  // itself is unchanged.
  if (Transform* parent = transform_.parent()) ++parent->childrenRevision_;
  scene_->RefreshActive(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner, the handle and the place in components_ are set before the scene hears of the
  // component, since it may wake inside OnComponentAttached and use scene() or GetComponent.
  c.object_ = this;
  scene_->engine().handles().Register(c);
  components_.push_back(std::move(component));
  scene_->OnComponentAttached(c);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  Transform* found = transform_.FindDeep(name);
  return found != nullptr ? &found->object() : nullptr;
}

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->engine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled)
    object_->scene().Activate(*this);
  else
    object_->scene().Deactivate(*this);
}

}  // namespace platform
