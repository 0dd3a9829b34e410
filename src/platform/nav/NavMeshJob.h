#pragma once
// NavMeshJob: a mesh being got on a worker thread (loaded from a file or baked), so the frame never
// waits for it. The worker touches no engine object: what it has to say for the log comes back with
// the mesh and is written on the main thread by whoever takes the delivery first. Ending the job
// (its last holder letting go) asks the work to stop and waits for it. Depends on NavMesh and log.

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"

namespace platform::nav {

struct NavMeshDelivery {
  std::shared_ptr<const NavMesh> mesh;  // null when none could be had (the log says why)
  std::vector<LogLine> log;
};

class NavMeshJob {
 public:
  // `work` should give up soon once `stop` is set.
  using Work = std::function<NavMeshDelivery(const std::atomic<bool>& stop)>;

  // Starts `work` on a worker thread at once.
  explicit NavMeshJob(Work work);
  ~NavMeshJob();
  NavMeshJob(const NavMeshJob&) = delete;
  NavMeshJob& operator=(const NavMeshJob&) = delete;

  // The delivery once the work is done, else null; never waits.
  const NavMeshDelivery* TryGet() const;
  const NavMeshDelivery& Wait() const;
  // True once, for the first caller after the work is done: that caller writes the log lines.
  bool TakeLog();

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> logTaken_{false};
  std::shared_future<NavMeshDelivery> result_;
  std::thread thread_;
};

}  // namespace platform::nav
