#pragma once
// RenderWorld: the live render components of one scene, by kind, in the order they became live.
// Components add and remove themselves (RenderComponent); removal leaves a hole that is closed the
// next time the list is read, so removing during a frame is cheap and keeps the order of the rest.
// The renderer and the render system read these lists; nothing here touches GL. Depends on core.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/render/RenderComponent.h"

namespace platform {
class Scene;
}

namespace platform::render {

class Billboard;
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class SpotLight;

template <class T>
struct RenderKindOf;
// clang-format off
template <> struct RenderKindOf<MeshRenderer> { static constexpr RenderKind value = RenderKind::Mesh; };
template <> struct RenderKindOf<LineRenderer> { static constexpr RenderKind value = RenderKind::Line; };
template <> struct RenderKindOf<Billboard> { static constexpr RenderKind value = RenderKind::Billboard; };
template <> struct RenderKindOf<ParticleSystem> { static constexpr RenderKind value = RenderKind::Particles; };
template <> struct RenderKindOf<Camera> { static constexpr RenderKind value = RenderKind::Camera; };
template <> struct RenderKindOf<Light> { static constexpr RenderKind value = RenderKind::Light; };
template <> struct RenderKindOf<SpotLight> { static constexpr RenderKind value = RenderKind::Spot; };
template <> struct RenderKindOf<RenderSettings> { static constexpr RenderKind value = RenderKind::Settings; };
// clang-format on

// The live components of one kind, typed (a list only ever holds components of its kind).
template <class T>
class RenderList {
 public:
  explicit RenderList(const std::vector<RenderComponent*>& items) : items_(&items) {}
  class Iterator {
   public:
    explicit Iterator(std::vector<RenderComponent*>::const_iterator it) : it_(it) {}
    T* operator*() const { return static_cast<T*>(*it_); }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return it_ == other.it_; }

   private:
    std::vector<RenderComponent*>::const_iterator it_;
  };
  Iterator begin() const { return Iterator(items_->begin()); }
  Iterator end() const { return Iterator(items_->end()); }
  std::size_t size() const { return items_->size(); }
  bool empty() const { return items_->empty(); }
  T* front() const { return empty() ? nullptr : static_cast<T*>(items_->front()); }

 private:
  const std::vector<RenderComponent*>* items_;
};

class RenderWorld {
 public:
  explicit RenderWorld(Scene& scene) : scene_(&scene) {}
  // Components still listed are let go (their scene is going away).
  ~RenderWorld();
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  Scene& scene() const { return *scene_; }

  // Adds a live component (moving it from another world if it is in one) / takes it out.
  void Add(RenderComponent& component);
  void Remove(RenderComponent& component);

  template <class T>
  RenderList<T> All() {
    return RenderList<T>(Items(RenderKindOf<T>::value));
  }
  // Every component of the world, for moving them elsewhere.
  std::vector<RenderComponent*> Everything();

 private:
  const std::vector<RenderComponent*>& Items(RenderKind kind);

  struct Slots {
    std::vector<RenderComponent*> items;  // null where removed until compacted
    bool holes = false;
  };
  Scene* scene_;
  std::array<Slots, kRenderKindCount> lists_;
};

}  // namespace platform::render
