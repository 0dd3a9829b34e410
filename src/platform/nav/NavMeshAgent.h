#pragma once
// NavMeshAgent: an object that keeps a path on its scene's navigation mesh (NavMeshSurface) from
// where it stands to a destination, and walks it unless stopped. The path is searched again only
// when an end has moved more than `repathDistance` (the destination set anew, the object put
// elsewhere) or the scene's mesh has changed or arrived, never just because a frame passed: a
// search across the city costs more than the rest of a frame. Walking it does not count as moving.
// Depends on core Behaviour, NavMesh and NavMeshSurface.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"

namespace platform::nav {

class NavMeshAgent : public Behaviour {
 public:
  // The path is kept to `worldPoint` from now on; searched at once when an end moved.
  void SetDestination(glm::vec3 worldPoint);
  // Sets isStopped: the agent keeps its path current but never moves its object.
  void Stop() { isStopped = true; }

  bool isStopped = false;
  float speed = 3.5f;           // metres a second along the path, when not stopped
  float repathDistance = 0.5f;  // metres an end must move before the path is searched again

  // A complete path to the destination exists now.
  bool hasPath() const { return status_ == PathStatus::Complete; }
  PathStatus pathStatus() const { return status_; }
  // Where the current path turns, from the agent's position to the destination, on the mesh; empty
  // without a complete path (no mesh, off the mesh, or the destination out of reach).
  const std::vector<glm::vec3>& corners() const { return corners_; }
  bool hasDestination() const { return hasDestination_; }
  const glm::vec3& destination() const { return destination_; }
  // How many times a path has been searched.
  std::int64_t searchCount() const { return searches_; }

 protected:
  void Update() override;

 private:
  void Refresh();
  void Walk(float distance);
  NavMeshSurface* Surface();
  void Clear();

  Ref<NavMeshSurface> surface_;
  std::int64_t lookedForSurfaceAt_ = -1;
  std::weak_ptr<const NavMesh> searchedOn_;
  glm::vec3 destination_{0.0f};
  bool hasDestination_ = false;
  glm::vec3 searchedFrom_{0.0f};
  glm::vec3 searchedTo_{0.0f};
  PathStatus status_ = PathStatus::None;
  std::vector<glm::vec3> corners_;
  std::int64_t searches_ = 0;
};

}  // namespace platform::nav
