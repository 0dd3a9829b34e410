/*
 * Simulates rewarded videos with a clock that Advance moves on by each frame's unscaled time.
 * Initialize and End set the moment the next video is ready; Show starts one, and Advance or Skip
 * brings it to End. Listeners hear of each step through the base class, while the presenter gets a
 * fresh card.
 */
#include "platform/services/LocalAdService.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace platform::services {

namespace {
constexpr std::string_view kCategory = "ads";
}

LocalAdService::LocalAdService(Log& log, LocalAdTimings timings) : log_(log), timings_(timings) {}

void LocalAdService::Initialize(std::string_view gameId, bool testMode) {
  if (gameId.empty()) {
    log_.Warn(kCategory, "Initialize without a game identifier; no videos will be ready");
    NotifyError("no game identifier");
    return;
  }
  // A second call keeps the first settings and does not restart the ready delay.
  if (initialized_) {
    log_.Info(kCategory, "already initialised; Initialize({}) ignored", gameId);
    return;
  }
  initialized_ = true;
  testMode_ = testMode;
  readyAt_ = now_ + timings_.readyDelay;
  log_.Info(kCategory, "local rewarded videos for game {}{}", gameId, testMode ? " (test mode)" : "");
}

bool LocalAdService::IsReady(std::string_view placement) const {
  return initialized_ && !placement.empty() && !showing_ && now_ >= readyAt_;
}

void LocalAdService::Show(std::string_view placement) {
  if (!IsReady(placement)) {
    // The reasons are tested in the same order as in IsReady, leaving the delay or cool-down as
    // the last one.
    const char* why = !initialized_       ? "the service is not initialised"
                      : placement.empty() ? "no placement named"
                      : showing_          ? "a video is already running"
                                          : "no video is ready yet";
    log_.Warn(kCategory, "Show(\"{}\") failed: {}", placement, why);
    NotifyError(why);
    NotifyFinish(placement, ShowResult::Failed);
    return;
  }
  showing_ = true;
  placement_ = std::string(placement);
  startedAt_ = now_;
  // Rearms the ready notice, so Advance sends it again once the cool-down after this video is
  // over.
  readyNotified_ = false;
  NotifyStart(placement_);
  Present();
}

void LocalAdService::Advance(Engine& engine) {
  now_ += engine.time().unscaledDeltaTime();
  if (showing_) {
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise hold
    // the video open one frame longer.
    if (now_ - startedAt_ >= timings_.videoLength - 1e-9)
      End(ShowResult::Finished);
    else
      Present();
    return;
  }
  if (initialized_ && !readyNotified_ && now_ >= readyAt_) {
    readyNotified_ = true;
    NotifyReady();
  }
}

bool LocalAdService::Skip() {
  if (!showing_) {
    log_.Info(kCategory, "Skip with no video running");
    return false;
  }
  if (!Card().canSkip) {
    log_.Info(kCategory, "Skip too early: {:.1f} s of \"{}\" run", now_ - startedAt_, placement_);
    return false;
  }
  End(ShowResult::Skipped);
  return true;
}

AdCard LocalAdService::Card() const {
  if (!showing_) return {};
  const double elapsed = now_ - startedAt_;
  // With the default timings, 5 s into a video gives 10 s left and skipping allowed.
  return {true, placement_, std::max(0.0, timings_.videoLength - elapsed), elapsed >= timings_.skippableAfter - 1e-9};
}

void LocalAdService::Present() const {
  if (presenter) presenter(Card());
}

void LocalAdService::End(ShowResult result) {
  // The name is moved out and the state reset before anyone is told, so a listener that asks finds
  // no video running and the cool-down already set.
  const std::string placement = std::move(placement_);
  showing_ = false;
  placement_.clear();
  readyAt_ = now_ + timings_.coolDown;
  Present();  // closes the card
  NotifyFinish(placement, result);
}

}  // namespace platform::services
