#pragma once
// Scene: owns its SceneObjects and runs their lifecycle in the engine's frame order: pending Start
// steps, Update in creation order, timers, LateUpdate, and the deferred destroys at the end of the
// frame. While a scene (or prefab) is being authored, new components wait; they wake up (Awake, then
// OnEnable) in creation order when the authoring ends. Depends on the core types only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {

class Behaviour;
class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return *engine_; }

  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const Prefab& prefab);
  // Deferred to the end of the frame; destroying an object destroys everything below it.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  // Lookups in this scene only. Find, FindWithTag and FindAllWithTag skip objects that are not active
  // in the hierarchy; FindIncludingInactive does not.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindIncludingInactive(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& o : objects_)
      if (includeInactive || o->activeInHierarchy())
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
  }

  // Objects in creation order.
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  std::size_t behaviourCount() const { return behaviourCount_; }

  // While the returned scope lives, new components do not wake up; they do, in creation order, when
  // the last scope ends.
  class AuthoringScope {
   public:
    explicit AuthoringScope(Scene& scene) : scene_(&scene) { scene_->PushAuthoring(); }
    ~AuthoringScope() {
      if (scene_ != nullptr) scene_->PopAuthoring();
    }
    AuthoringScope(AuthoringScope&& other) noexcept : scene_(other.scene_) { other.scene_ = nullptr; }
    AuthoringScope(const AuthoringScope&) = delete;
    AuthoringScope& operator=(const AuthoringScope&) = delete;
    AuthoringScope& operator=(AuthoringScope&&) = delete;

   private:
    Scene* scene_;
  };
  [[nodiscard]] AuthoringScope BeginAuthoring() { return AuthoringScope(*this); }
  bool isAuthoring() const { return authoringDepth_ > 0; }

 private:
  friend class Behaviour;
  friend class Component;
  friend class Engine;
  friend class SceneManager;
  friend class SceneObject;
  friend class Transform;

  void PushAuthoring() { ++authoringDepth_; }
  void PopAuthoring();

  // Lifecycle transitions.
  void OnComponentAttached(Component& component);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void RefreshActive(SceneObject& object);
  void QueueStart(Behaviour& behaviour);

  // Frame steps, called by the engine.
  void RunPendingStarts();
  void UpdateBehaviours();
  void AdvanceTimers();
  void LateUpdateBehaviours();
  void FlushDestroys();

  // Scene switching, called by the scene manager.
  void MovePersistentObjectsTo(Scene& target);
  void DestroyAllNow();

  void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const;
  void AdoptSubtree(std::vector<std::unique_ptr<SceneObject>>& owned);
  void CompactLists();

  Engine* engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Behaviour*> behaviours_;  // creation order; null where destroyed, compacted after destroys
  std::size_t behaviourCount_ = 0;
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<Component>> authoringPending_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  int authoringDepth_ = 0;
  bool destroyingAll_ = false;
};

}  // namespace platform
