/*
 * Holds either a mesh or a job still making one; setting one drops the other, and polling swaps a
 * finished job for its mesh.
 */
#include "platform/nav/NavMeshSurface.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform::nav {

void NavMeshSurface::SetMesh(std::shared_ptr<const NavMesh> mesh) {
  job_.reset();
  mesh_ = std::move(mesh);
}

void NavMeshSurface::SetJob(std::shared_ptr<NavMeshJob> job) {
  mesh_.reset();
  job_ = std::move(job);
  Poll();
}

const std::shared_ptr<const NavMesh>& NavMeshSurface::mesh() {
  Poll();
  return mesh_;
}

void NavMeshSurface::Poll() {
  if (job_ == nullptr) return;
  const NavMeshDelivery* delivery = job_->TryGet();
  if (delivery == nullptr) return;
  // Surfaces sharing a job each take its mesh, but one alone writes the lines.
  if (job_->TakeLog())
    for (const LogLine& line : delivery->log) log().Category(line.category).log(line.level, line.text);
  mesh_ = delivery->mesh;
  // Last, because the delivery lives inside the job.
  job_.reset();
}

NavMeshSurface* NavMeshSurface::In(const Scene& scene) { return scene.FindComponent<NavMeshSurface>(); }

}  // namespace platform::nav
