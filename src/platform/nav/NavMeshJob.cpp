/*
 * Runs the work on its own thread and publishes its delivery through a shared future, which
 * readers poll or block on. Destruction raises the stop flag and joins, so the thread cannot
 * outlive the flag it reads.
 */
#include "platform/nav/NavMeshJob.h"

#include <exception>
#include <string>
#include <utility>

namespace platform::nav {

NavMeshJob::NavMeshJob(Work work) {
  std::promise<NavMeshDelivery> promise;
  result_ = promise.get_future().share();
  thread_ = std::thread([this, work = std::move(work), promise = std::move(promise)]() mutable {
    NavMeshDelivery delivery;
    try {
      delivery = work(stop_);
    } catch (const std::exception& e) {
      // Becomes a delivery without a mesh, so readers still get an answer.
      delivery = {nullptr, {{spdlog::level::err, "nav", std::string("the nav mesh could not be made: ") + e.what()}}};
    }
    promise.set_value(std::move(delivery));
  });
}

NavMeshJob::~NavMeshJob() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

const NavMeshDelivery* NavMeshJob::TryGet() const {
  if (result_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
  return &result_.get();
}

const NavMeshDelivery& NavMeshJob::Wait() const { return result_.get(); }

// Readiness comes first, so an early call does not use up the one true.
bool NavMeshJob::TakeLog() { return TryGet() != nullptr && !logTaken_.exchange(true); }

}  // namespace platform::nav
