/*
 * Owns the objects of one scene and takes their components through waking, starting, updating and
 * destruction. OnComponentAttached activates a new component at once or holds it until the
 * outermost authoring scope ends; Activate then queues a behaviour's Start for RunPendingStarts.
 * Destroy only marks and lists its target, and FlushDestroys does the removal. Objects and
 * behaviours store their own index in the scene's lists, so a removal leaves a null entry until
 * CompactLists closes the gaps and renumbers.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

// Runs the destroy callbacks while the scene's member lists still exist.
Scene::~Scene() { DestroyAllNow(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& object = *owned;
  // Comes before any Ref to the object is made: a Ref copies the handle and table, so one taken
  // earlier would stay empty.
  engine_->handles().Register(object);
  object.listIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent != nullptr) {
    object.transform().SetParent(&parent->transform(), false);
  }
  return object;
}

SceneObject& Scene::Instantiate(const Prefab& prefab) {
  // Holds back waking until the prefab is fully built. Inside another authoring scope, the
  // components wait for the outer one to end.
  auto scope = BeginAuthoring();
  return prefab.build(*this);
}

void Scene::Destroy(SceneObject& object) {
  // An object that survived a load belongs to another scene by now; the request goes there because
  // FlushDestroys uses indexes into its own lists.
  if (&object.scene() != this) {
    object.scene().Destroy(object);
    return;
  }
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
  if (&component.scene() != this) {
    component.scene().Destroy(component);
    return;
  }
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  // Listed by reference handle, so an entry whose component was freed earlier reads as empty in
  // the flush.
  destroyComponents_.emplace_back(component);
}

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && o->name_ == name) return o.get();
  return nullptr;
}

SceneObject* Scene::FindIncludingInactive(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name_ == name) return o.get();
  return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

// ---- lifecycle ---------------------------------------------------------------------------------

void Scene::OnComponentAttached(Component& component) {
  // Listed even while authoring; the update passes skip it until it has started.
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    behaviour->listIndex_ = behaviours_.size();
    behaviours_.push_back(behaviour);
    ++behaviourCount_;
  }
  if (authoringDepth_ > 0) {
    component.authoringPending_ = true;
    authoringPending_.emplace_back(component);
    return;
  }
  Activate(component);
}

void Scene::PopAuthoring() {
  assert(authoringDepth_ > 0);
  if (--authoringDepth_ > 0) return;
  // Components added while waking others join the end of the list and wake in turn.
  for (std::size_t i = 0; i < authoringPending_.size(); ++i) {
    Component* c = authoringPending_[i].get();
    if (c != nullptr) c->authoringPending_ = false;
  }
  // Moved out first, since a callback may open a new authoring scope and append to
  // authoringPending_. All flags are cleared by now, so a callback may also wake a later entry
  // early; Activate then finds nothing left to do for it.
  std::vector<Ref<Component>> pending = std::move(authoringPending_);
  authoringPending_.clear();
  for (auto& ref : pending)
    if (Component* c = ref.get()) Activate(*c);
}

// Takes a component as far as its state allows, and can be called again at any time. A disabled
// component still gets Awake, but no OnEnable or Start. Each flag is set before its callback, so a
// nested call does not run the callback twice.
void Scene::Activate(Component& c) {
  if (c.authoringPending_ || !c.object_->activeInHierarchy_) return;
  if (!c.awake_) {
    c.awake_ = true;
    c.Awake();
    // Awake may have switched its object off; OnEnable then waits for the next activation.
    if (!c.object_->activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.live_) {
    c.live_ = true;
    c.OnEnable();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&c)) QueueStart(*behaviour);
  }
}

void Scene::Deactivate(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.OnDisable();
}

void Scene::QueueStart(Behaviour& behaviour) {
  // Start runs once, so a behaviour that is enabled again later is not queued again.
  if (behaviour.started_ || behaviour.startQueued_) return;
  behaviour.startQueued_ = true;
  startQueue_.emplace_back(behaviour);
}

// Recomputes whether the object is active and passes a change down. The new value is stored before
// the children are visited because their result reads it. An unchanged value ends the walk, as
// nothing below can differ because of it.
void Scene::RefreshActive(SceneObject& object) {
  const Transform* parent = object.transform().parent();
  const bool now = object.activeSelf_ && (parent == nullptr || parent->object().activeInHierarchy_);
  if (now == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = now;
  // Walked by index because a callback may add components and reallocate the list.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (now) {
      Activate(c);
    } else {
      Deactivate(c);
      // Done even if the behaviour was not live: the timer pass calls behaviours without testing
      // live_.
      if (auto* behaviour = dynamic_cast<Behaviour*>(&c)) behaviour->StopAllSequences();
    }
    if (object.activeInHierarchy_ != now) return;  // a callback flipped it back; that call finished the job
  }
  const auto& children = object.transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) RefreshActive(children[i]->object());
}

// ---- frame steps -------------------------------------------------------------------------------

void Scene::RunPendingStarts() {
  // Starts may create objects whose behaviours join the queue and start in this same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i].get();
    if (b == nullptr) continue;
    // Cleared before the live check, so a behaviour disabled while waiting is dropped here and can
    // be queued again by Activate.
    b->startQueued_ = false;
    if (b->started_ || !b->live_) continue;
    b->started_ = true;
    b->Start();
  }
  startQueue_.clear();
}

void Scene::UpdateBehaviours() {
  // The count is fixed up front, so behaviours added by an Update are left out of this pass;
  // access by index survives the list growing.
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b != nullptr && b->started_ && b->live_) b->Update();
  }
}

void Scene::AdvanceTimers() {
  const Time& time = engine_->time();
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b != nullptr && b->hasTimers()) b->AdvanceTimers(time);
  }
}

void Scene::LateUpdateBehaviours() {
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b != nullptr && b->started_ && b->live_) b->LateUpdate();
  }
}

void Scene::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectSubtree(child->object(), out);
}

// Works in rounds: collect the doomed subtrees, run OnDisable for all of them, then OnDestroy,
// then unlink, free and compact. The request lists are emptied before the callbacks, so whatever
// those destroy falls into the next round.
void Scene::FlushDestroys() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<SceneObject*> doomed;
    for (auto& ref : destroyObjects_)
      if (SceneObject* o = ref.get()) {
        if (std::find(doomed.begin(), doomed.end(), o) == doomed.end()) CollectSubtree(*o, doomed);
      }
    destroyObjects_.clear();
    std::vector<Component*> doomedComponents;
    for (auto& ref : destroyComponents_)
      if (Component* c = ref.get()) doomedComponents.push_back(c);
    destroyComponents_.clear();
    // A subtree can be listed twice when an object and its ancestor were both destroyed.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    // The address order served only to bring duplicates together; callbacks run in list order,
    // which does not depend on memory layout.
    std::sort(doomed.begin(), doomed.end(), [](auto* a, auto* b) { return a->listIndex_ < b->listIndex_; });

    // Every callback runs while all the doomed objects still exist.
    for (SceneObject* o : doomed) {
      // Marks descendants too, so a Destroy call on one of them returns early and the component
      // passes below leave their components to them.
      o->destroyPending_ = true;
      for (auto& c : o->components_) Deactivate(*c);
    }
    for (Component* c : doomedComponents) Deactivate(*c);
    for (SceneObject* o : doomed) {
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        c.destroyPending_ = true;
        // A component that never woke gets no OnDestroy; clearing awake_ first keeps the callback
        // from running twice.
        if (c.awake_) {
          c.awake_ = false;
          c.OnDestroy();
        }
      }
    }
    for (Component* c : doomedComponents) {
      if (c->awake_ && !c->object_->destroyPending_) {
        c->awake_ = false;
        c->OnDestroy();
      }
    }

    for (Component* c : doomedComponents) {
      SceneObject& owner = *c->object_;
      if (owner.destroyPending_) continue;  // goes with its object below
      // Set to null rather than erased, so the stored indexes of the other behaviours stay right
      // until CompactLists.
      if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours_[b->listIndex_] = nullptr;
      auto& list = owner.components_;
      list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }));
    }
    for (SceneObject* o : doomed) {
      for (auto& c : o->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours_[b->listIndex_] = nullptr;
      o->transform().DetachFromParent();
      // Children are in `doomed` too: drop the links so no freed transform is reached.
      o->transform().children_.clear();
    }
    for (SceneObject* o : doomed) objects_[o->listIndex_].reset();
    CompactLists();
  }
}

// Keeps the remaining order and rewrites each index: in A, null, C, the last moves from 2 to 1.
// Must not run during an update pass, whose fixed count could then reach past the end.
void Scene::CompactLists() {
  std::erase(objects_, nullptr);
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->listIndex_ = i;
  std::erase(behaviours_, nullptr);
  for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = i;
  behaviourCount_ = behaviours_.size();
}

// ---- scene switching ---------------------------------------------------------------------------

void Scene::MovePersistentObjectsTo(Scene& target) {
  std::vector<SceneObject*> moving;
  for (const auto& o : objects_)
    if (o->persistent_ && o->transform().parent() == nullptr) CollectSubtree(*o, moving);
  if (moving.empty()) return;
  // Subtrees were collected one by one; sorting brings back list order, so the objects keep their
  // relative update order in the target.
  std::sort(moving.begin(), moving.end(), [](auto* a, auto* b) { return a->listIndex_ < b->listIndex_; });
  for (SceneObject* o : moving) {
    auto owned = std::move(objects_[o->listIndex_]);
    o->scene_ = &target;
    o->listIndex_ = target.objects_.size();
    for (auto& c : o->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        behaviours_[b->listIndex_] = nullptr;
        b->listIndex_ = target.behaviours_.size();
        target.behaviours_.push_back(b);
        // The old queue keeps its entry too, but RunPendingStarts checks started_, so Start does
        // not run twice.
        if (b->startQueued_) target.startQueue_.emplace_back(*b);
      }
    }
    target.objects_.push_back(std::move(owned));
  }
  target.behaviourCount_ = target.behaviours_.size();
  CompactLists();
}

void Scene::DestroyAllNow() {
  // The flag makes a nested call from a callback return at once.
  if (destroyingAll_ || objects_.empty()) return;
  destroyingAll_ = true;
  for (const auto& o : objects_) {
    // Roots are enough, since FlushDestroys collects their subtrees; those already pending were
    // listed by Destroy.
    if (o->transform().parent() == nullptr && !o->destroyPending_) {
      o->destroyPending_ = true;
      destroyObjects_.emplace_back(*o);
    }
  }
  FlushDestroys();
  // Objects created by OnDestroy during the unload go too (a bounded number of rounds).
  for (int round = 0; round < 8 && !objects_.empty(); ++round) {
    for (const auto& o : objects_)
      if (o->transform().parent() == nullptr) destroyObjects_.emplace_back(*o);
    FlushDestroys();
  }
  destroyingAll_ = false;
}

}  // namespace platform
