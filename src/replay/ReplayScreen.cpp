/*
 * Takes the game into a replay and back out. Open checks the replay, finds or builds its car, sets
 * the live car aside and starts the ReplayPlayer; only once that has worked does it place the
 * cameras and swap what is visible. While open, Update reads the keys and redraws the controls
 * from the player's state each frame. Exit works from the state Open saved, so the two must be
 * kept in step: what one hides or pauses, the other has to give back.
 */
#include "replay/ReplayScreen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace replay {

namespace {

// Drops the fraction: 75.9 s becomes 75 and reads 1:15. Negative times read 0:00.
std::string MinutesSeconds(float seconds) {
  const int s = static_cast<int>(std::floor(std::max(seconds, 0.0f)));
  return fmt::format("{}:{:02}", s / 60, s % 60);
}

}  // namespace

bool ReplayScreen::Open(Replay replay) {
  if (open_) return false;
  if (replay.steps.empty()) {
    log().Warn("replay", "no replay to play: nothing was recorded");
    return false;
  }
  // playerCar_ starts at -1, so with spawnCar set the first replay of car 5, say, gets a newly
  // built car even when player was already filled in.
  if (spawnCar && (!player || playerCar_ != replay.header.car)) {
    if (player) Destroy(player->object());
    platform::SceneObject* car = spawnCar(replay.header.car);
    player = car != nullptr ? car->GetComponent<ReplayPlayer>() : nullptr;
    playerCar_ = replay.header.car;
  }
  if (!player) return false;
  // The live car keeps still and records nothing while the replay runs in its world.
  // The live car records nothing and steps aside (the replay car drives where it stood).
  if (DriveRecorder* recorder = liveRecorder ? liveRecorder() : nullptr) {
    recorder->paused = true;
    pausedRecorder_ = *recorder;
    liveCar_ = recorder->object();
    recorder->object().SetActive(false);
  }
  // Must come before Play, since RestoreAt refuses a body that is not active and enabled.
  player->object().SetActive(true);
  if (!player->Play(std::move(replay))) {
    player->object().SetActive(false);
    GiveLiveCarBack();
    return false;
  }
  player->speed = 1.0f;
  player->paused = false;
  if (cameras) {
    cameras->viewpointsWS.clear();
    if (bayPosition)
      if (std::optional<glm::vec3> bay = bayPosition()) cameras->PlaceRound(*bay, 14.0f, 5);
    // The argument was moved into the player above, so the route is read from the player's replay.
    cameras->PlaceAlongRoute(player->replay(), 35.0f);
    cameras->target = player->object();
    cameras->Cut();
  }
  wasActive_.clear();
  for (const auto& o : hiddenWhileOpen) {
    // A missing object still gets an entry, so that positions here match hiddenWhileOpen when Exit
    // reads them back.
    wasActive_.push_back(o && o->activeSelf());
    if (o) o->SetActive(false);
  }
  mainCameraWasOn_ = mainCamera && mainCamera->enabled();
  if (mainCamera) mainCamera->SetEnabled(false);
  if (replayCamera) replayCamera->object().SetActive(true);
  if (controls) controls->SetActive(true);
  open_ = true;
  Refresh();
  return true;
}

void ReplayScreen::Exit() {
  if (!open_) return;
  // Cleared first, so a nested call to Exit returns at once and onExit finds the screen closed.
  open_ = false;
  if (player) {
    player->Stop();
    player->object().SetActive(false);
  }
  GiveLiveCarBack();
  for (std::size_t i = 0; i < hiddenWhileOpen.size() && i < wasActive_.size(); ++i)
    if (hiddenWhileOpen[i]) hiddenWhileOpen[i]->SetActive(wasActive_[i]);
  if (mainCamera) mainCamera->SetEnabled(mainCameraWasOn_);
  if (replayCamera) replayCamera->object().SetActive(false);
  if (controls) controls->SetActive(false);
  if (onExit) onExit();
}

void ReplayScreen::GiveLiveCarBack() {
  if (liveCar_) liveCar_->SetActive(true);
  if (pausedRecorder_) pausedRecorder_->paused = false;
  liveCar_ = {};
  pausedRecorder_ = {};
}

void ReplayScreen::TogglePause() {
  if (!open_ || !player) return;
  if (player->finished()) {
    player->Seek(0);  // PLAY at the end plays it again
    player->paused = false;
  } else {
    player->paused = !player->paused;
  }
  Refresh();
}

void ReplayScreen::PlayNormal() {
  if (!open_ || !player) return;
  player->speed = 1.0f;
  player->paused = false;
  Refresh();
}

void ReplayScreen::PlayFast() {
  if (!open_ || !player) return;
  player->speed = 2.0f;
  player->paused = false;
  Refresh();
}

void ReplayScreen::ScrubTo(float share) {
  // NaN would pass through the clamp, and lround has no defined result for it. With 3480 steps, a
  // share of 0.5 seeks to step 1740.
  if (!open_ || !player || !std::isfinite(share)) return;
  player->Seek(static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * static_cast<float>(player->stepCount()))));
  if (cameras) cameras->Cut();
  Refresh();
}

std::string ReplayScreen::Clock() const {
  if (!player) return "0:00 / 0:00";
  return MinutesSeconds(static_cast<float>(player->step()) * kStepSeconds) + " / " +
         MinutesSeconds(player->replay().playSeconds());
}

void ReplayScreen::Refresh() {
  if (!player) return;
  // The bar follows playback without announcing the change as if the user had dragged it.
  if (scrubBar) scrubBar->SetValueWithoutNotify(player->progress());
  if (clockText) clockText->text = Clock();
  // A finished replay reads PLAY although paused is false, which matches TogglePause starting it
  // again.
  if (pauseLabel) pauseLabel->text = player->paused || player->finished() ? "PLAY" : "PAUSE";
}

void ReplayScreen::Update() {
  if (!open_) return;
  if (const auto* in = platform::input::InputSystem::Of(engine())) {
    using platform::input::Key;
    if (in->GetKeyDown(Key::Escape)) {
      Exit();
      // The screen is closed and onExit has run, so Space and the redraw are skipped.
      return;
    }
    if (in->GetKeyDown(Key::Space)) TogglePause();
  }
  Refresh();
}

}  // namespace replay
