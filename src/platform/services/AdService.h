#pragma once
// AdService: the rewarded-video advertisement service. A listener registers for its notifications
// (ready, error, start, finish); the game initialises it once with its store's game identifier, asks
// whether a placement is ready and shows one. The finish notification carries the placement and how
// the video ended. The engine owns one service as its services module (`AdServiceOf`); the desktop
// back end is LocalAdService.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Modules.h"

namespace platform::services {

// How a shown video ended; the numbers are the service's own.
enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

class AdListener {
 public:
  virtual ~AdListener() = default;
  // Videos can be shown now.
  virtual void OnAdReady() {}
  virtual void OnAdError(std::string_view /*message*/) {}
  virtual void OnAdStart(std::string_view /*placement*/) {}
  virtual void OnAdFinish(std::string_view /*placement*/, ShowResult /*result*/) {}
};

class AdService : public ServiceModule {
 public:
  // A listener is told nothing once removed, even by a notification already under way; removing one
  // that is not registered does nothing. The service does not own its listeners.
  void AddListener(AdListener& listener);
  void RemoveListener(AdListener& listener);
  std::size_t listenerCount() const { return listeners_.size(); }

  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool IsReady(std::string_view placement) const = 0;
  // Shows a video of the placement; one that cannot be shown reports an error and a failed finish.
  virtual void Show(std::string_view placement) = 0;

 protected:
  void NotifyReady();
  void NotifyError(std::string_view message);
  void NotifyStart(std::string_view placement);
  void NotifyFinish(std::string_view placement, ShowResult result);

 private:
  template <class F>
  void Notify(F&& f);
  std::vector<AdListener*> listeners_;
};

// The engine's advertisement service, or null when none is installed.
AdService* AdServiceOf(Engine& engine);

}  // namespace platform::services
