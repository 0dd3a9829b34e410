#include "platform/nav/NavMeshAgent.h"

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshSurface.h"

namespace platform::nav {

namespace {
// Frames between two looks for a surface in a scene that has none yet.
constexpr std::int64_t kSurfaceLookInterval = 30;
}  // namespace

void NavMeshAgent::SetDestination(glm::vec3 worldPoint) {
  destination_ = worldPoint;
  hasDestination_ = true;
  Refresh();
}

void NavMeshAgent::Update() {
  Refresh();
  if (!isStopped && hasPath()) Walk(speed * time().deltaTime());
}

NavMeshSurface* NavMeshAgent::Surface() {
  if (NavMeshSurface* s = surface_.get(); s != nullptr && s->isActiveAndEnabled()) return s;
  const std::int64_t frame = time().frameCount();
  if (lookedForSurfaceAt_ >= 0 && frame - lookedForSurfaceAt_ < kSurfaceLookInterval) return nullptr;
  lookedForSurfaceAt_ = frame;
  surface_ = NavMeshSurface::In(scene());
  return surface_.get();
}

void NavMeshAgent::Clear() {
  status_ = PathStatus::None;
  corners_.clear();
  searchedOn_.reset();
}

void NavMeshAgent::Refresh() {
  NavMeshSurface* surface = Surface();
  const std::shared_ptr<const NavMesh> mesh = surface != nullptr ? surface->mesh() : nullptr;
  if (mesh == nullptr || !hasDestination_) {
    Clear();
    return;
  }
  const glm::vec3 from = transform().position();
  const bool sameMesh = searchedOn_.lock() == mesh;
  if (sameMesh && glm::distance(from, searchedFrom_) <= repathDistance &&
      glm::distance(destination_, searchedTo_) <= repathDistance)
    return;
  NavPath path = mesh->FindPath(from, destination_);
  ++searches_;
  searchedOn_ = mesh;
  searchedFrom_ = from;
  searchedTo_ = destination_;
  status_ = path.status;
  if (status_ == PathStatus::Complete)
    corners_ = std::move(path.corners);
  else
    corners_.clear();
}

void NavMeshAgent::Walk(float distance) {
  // corners_[0] is where the agent stands; it moves towards the next corner, dropping those it passes.
  while (distance > 0.0f && corners_.size() >= 2) {
    const glm::vec3 to = corners_[1] - corners_[0];
    const float length = glm::length(to);
    if (length <= distance) {
      distance -= length;
      corners_.erase(corners_.begin());
      continue;
    }
    corners_[0] += to * (distance / length);
    distance = 0.0f;
  }
  if (corners_.empty()) return;
  transform().SetPosition(corners_[0]);
  // Its own walking is not a move that calls for a new search.
  searchedFrom_ = corners_[0];
}

}  // namespace platform::nav
