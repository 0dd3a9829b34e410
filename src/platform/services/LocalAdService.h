#pragma once
// LocalAdService: the desktop advertisement service, with no network. It is ready a short delay after
// Initialize; a shown video runs for a fixed time, can be skipped once a part of it has run, and
// then reports finished (or skipped); after each video it is not ready again for a cool-down. All of
// it runs on unscaled time, as the game may be paused underneath. What the player sees is left to the
// presenter hook, called every frame a video runs and once more when it closes.

#include <functional>
#include <string>

#include "platform/services/AdService.h"

namespace platform {
class Log;
}

namespace platform::services {

struct LocalAdTimings {
  double readyDelay = 2.0;      // from Initialize to the first ready video
  double videoLength = 15.0;    // a video watched to the end
  double skippableAfter = 5.0;  // Skip works from this point of a video on
  double coolDown = 20.0;       // from the end of one video to the next ready one
};

// What the presenter draws: the sponsor card of a running video with its countdown and, once
// allowed, its skip control. `showing` is false on the call that closes the card.
struct AdCard {
  bool showing = false;
  std::string placement;
  double secondsLeft = 0.0;
  bool canSkip = false;
};

class LocalAdService : public AdService {
 public:
  explicit LocalAdService(Log& log, LocalAdTimings timings = {});

  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsReady(std::string_view placement) const override;
  void Show(std::string_view placement) override;
  void Advance(Engine& engine) override;

  // Ends the running video as skipped; false (and a log line) when none runs or it is too early.
  bool Skip();

  bool initialized() const { return initialized_; }
  bool testMode() const { return testMode_; }
  bool showing() const { return showing_; }

  std::function<void(const AdCard&)> presenter;

 private:
  AdCard Card() const;
  void Present() const;
  void End(ShowResult result);

  Log& log_;
  LocalAdTimings timings_;
  bool initialized_ = false;
  bool testMode_ = false;
  bool readyNotified_ = false;
  double now_ = 0.0;      // unscaled seconds advanced since construction
  double readyAt_ = 0.0;  // when the next video can be shown
  bool showing_ = false;
  std::string placement_;
  double startedAt_ = 0.0;
};

}  // namespace platform::services
