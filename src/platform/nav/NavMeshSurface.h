#pragma once
// NavMeshSurface: the navigation mesh of a scene, on one object of it. The mesh is shared (every
// scene built from the same city holds the same one) and may still be on its way from a worker
// (NavMeshJob): until it is there the surface has no mesh and the scene's agents have no path, and
// the frame it arrives they find theirs. The scene's agents use the first live surface of the scene.
// Depends on core Behaviour, NavMesh and NavMeshJob.

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshJob.h"

namespace platform {
class Scene;
}

namespace platform::nav {

class NavMeshSurface : public Behaviour {
 public:
  // A mesh at hand (or none).
  void SetMesh(std::shared_ptr<const NavMesh> mesh);
  // A mesh on its way: taken when the job is done, and the job's log lines written then.
  void SetJob(std::shared_ptr<NavMeshJob> job);

  // The mesh once it is there; null while it is on its way or when none could be had. Never waits.
  const std::shared_ptr<const NavMesh>& mesh();
  bool pending() const { return job_ != nullptr; }

  // The scene's first live surface, or null.
  static NavMeshSurface* In(const Scene& scene);

 protected:
  void Update() override { Poll(); }

 private:
  void Poll();

  std::shared_ptr<const NavMesh> mesh_;
  std::shared_ptr<NavMeshJob> job_;
};

}  // namespace platform::nav
