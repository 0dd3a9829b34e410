#include "parking/ShowMeManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "parking/CrashManager.h"
#include "parking/ParkingManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TimedSequence.h"
#include "platform/input/InputSystem.h"
#include "platform/vehicle/CarController.h"
#include "state/Balances.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace parking {

namespace {

constexpr const char* kLog = "game";
// Pedal and steering values below this are a resting hand, not a wish to drive.
constexpr float kTouched = 0.05f;
constexpr float kReplanAfterSeconds = 12.0f;
constexpr int kMostReplans = 3;
constexpr float kBackOutOfBayMetres = 9.0f;  // out of a bay to its lot's aisle
constexpr float kNearbyBayMetres = 40.0f;    // a bay this near the one it left is reached across the lot

}  // namespace

void ShowMeManager::Start() {
  Show(banner, false);
  Show(handbrakePrompt, false);
  StartSequence(platform::TimedSequence().WaitSeconds(0.2).Then([this] {
    if (platform::SceneObject* car = FindWithTag(state::kPlayerCarTag)) player = *car;
  }));
}

void ShowMeManager::OnDestroy() {
  if (phase_ != Phase::Off) Stop();
}

int ShowMeManager::Place() const { return parkingManager ? parkingManager->a : fixedPlace; }

bool ShowMeManager::CanStart() const { return free || prefs().GetInt(state::keys::RubiesAmount) >= kRubyCost; }

const autodrive::PathDriver* ShowMeManager::driver() const { return phase_ == Phase::Off ? nullptr : driver_.get(); }

void ShowMeManager::Show(platform::Ref<platform::SceneObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void ShowMeManager::SetExcused(bool excused) {
  if (!player) return;
  if (auto* crashes = player->GetComponent<CrashManager>()) crashes->hitsExcused = excused;
}

void ShowMeManager::ShowMe() {
  if (phase_ != Phase::Off) return;
  if (!player) {
    if (platform::SceneObject* car = FindWithTag(state::kPlayerCarTag)) player = *car;
  }
  const int place = Place();
  if (!player || !player->GetComponent<platform::vehicle::CarController>()) {
    log().Warn(kLog, "ShowMeManager: no player car to drive; SHOW ME does nothing");
    return;
  }
  if (!routeMap || place < 1 || place > routeMap->PlaceCount()) {
    log().Warn(kLog, "ShowMeManager: no way to bay place {}; SHOW ME does nothing", place);
    return;
  }
  if (!player->GetComponent<platform::vehicle::CarController>()->enabled()) {
    log().Info(kLog, "ShowMeManager: the engine is off; SHOW ME waits for it");
    return;
  }
  if (!free && !state::SpendIfAffordable(prefs(), state::keys::RubiesAmount, kRubyCost)) {
    log().Info(kLog, "ShowMeManager: SHOW ME needs {} ruby", kRubyCost);
    return;
  }
  if (!free && onRubySpent) onRubySpent();

  if (!driver_) driver_ = scene().CreateObject("ShowMeDriver", &object()).AddComponent<autodrive::PathDriver>();
  autodrive::PathDriver& d = *driver_;
  d.Attach(*player);
  d.waitedSeconds = 0.0f;
  phase_ = Phase::Driving;
  drivingSeconds_ = 0.0f;
  turnStep_ = 0;
  turnsMade_ = 0;
  leftBay_ = 0;
  wayMetres_ = 0.0f;
  replans_ = 0;
  DriveOn();
  SetExcused(true);
  Show(banner, true);
  Show(handbrakePrompt, false);
  log().Info(kLog, "ShowMeManager: driving to bay place {}", place);
}

void ShowMeManager::DriveOn() {
  autodrive::PathDriver& d = *driver_;
  constexpr int kMostTurns = 2;
  // A turn in the road, from the right-hand lane across the street: forward on full left lock, back
  // on full right lock, each short of the kerbs, then forward on left lock into the other lane until
  // the car faces back the way it came.
  if (turnStep_ == 1) {
    turnStep_ = 2;
    d.TurnOnLock(false, 1.0f, 45.0f, 4.5f);
    return;
  }
  if (turnStep_ == 2) {
    turnStep_ = 5;
    const float turned = std::abs(std::remainder(d.CarHeading() - turnFromHeading_, 360.0f));
    d.TurnOnLock(true, -1.0f, std::max(10.0f, 175.0f - turned), 9.0f);
    return;
  }
  // Parked in a bay (the last one, say, or this one): out backwards the way it came in, and from there
  // into this bay when it is that one or near it, or round to that lot's driveway and on.
  if (turnStep_ == 0 && leftBay_ == 0) {
    if (const int in = autodrive::PlaceOfBayAt(*routeMap, d.CarPose().xz); in != 0) {
      leftBay_ = in;
      turnStep_ = 7;
      d.ReverseBy(kBackOutOfBayMetres);
      return;
    }
  }
  if (turnStep_ == 7) {
    const glm::vec2 left = routeMap->WayTo(leftBay_).bayCentre, here = routeMap->WayTo(Place()).bayCentre;
    if (glm::distance(left, here) < kNearbyBayMetres) {
      FollowTheWay(autodrive::IntoBay(*routeMap, d.CarPose(), Place()));
      return;
    }
    std::vector<glm::vec2> way = autodrive::BayToBay(*routeMap, d.CarPose(), leftBay_, Place());
    autodrive::Append(way, autodrive::FromTargetIntoBay(*routeMap, Place(), d.CarHeading()));
    FollowTheWay(std::move(way));
    return;
  }
  const bool movedOn = turnStep_ == 6;
  turnStep_ = 0;
  if (turnsMade_ < kMostTurns && autodrive::StartsBehind(*routeMap, d.CarPose(), Place())) {
    // Clear of the junctions first, where queues and crossing traffic would wait for the turn.
    if (!movedOn) {
      std::vector<glm::vec2> room = autodrive::ToTurningRoom(*routeMap, d.CarPose());
      if (room.size() >= 2) {
        turnStep_ = 6;
        d.Follow(std::move(room), 20.0f);
        return;
      }
    }
    ++turnsMade_;
    turnStep_ = 1;
    turnFromHeading_ = d.CarHeading();
    d.TurnOnLock(true, -1.0f, 90.0f, 9.0f, true);
    return;
  }
  FollowTheWay(autodrive::ToBay(*routeMap, d.CarPose(), Place()));
}

void ShowMeManager::FollowTheWay(std::vector<glm::vec2> way) {
  driver_->Follow(std::move(way), cruiseKmh);
  wayMetres_ = std::max(wayMetres_, driver_->remainingMetres());
  turnStep_ = 3;  // on the way
}

void ShowMeManager::Stop() {
  if (phase_ == Phase::Off) return;
  if (autodrive::PathDriver* d = driver_.get()) d->Detach();
  SetExcused(false);
  phase_ = Phase::Off;
  Show(banner, false);
  Show(handbrakePrompt, false);
}

bool ShowMeManager::PlayerTouchedControls() const {
  const autodrive::PathDriver* d = driver_.get();
  if (d != nullptr &&
      (d->PlayerGas() > kTouched || d->PlayerBrake() > kTouched || std::abs(d->PlayerSteer()) > kTouched))
    return true;
  if (const platform::input::InputSystem* in = platform::input::InputSystem::Of(engine())) {
    using platform::input::Action;
    if (in->ActionValue(Action::Gas) > kTouched || in->ActionValue(Action::Brake) > kTouched ||
        std::abs(in->ActionValue(Action::Steer)) > kTouched)
      return true;
  }
  return false;
}

bool ShowMeManager::HandbrakeOn() const {
  const auto* controller = player ? player->GetComponent<platform::vehicle::CarController>() : nullptr;
  if (controller == nullptr) return false;
  return controller->handbrakeControlPressed || (controller->handbrakeControl && controller->handbrakeControl->pressed);
}

void ShowMeManager::Update() {
  if (showMeButton) showMeButton->interactable = CanStart();
  Show(needsRubyLabel, !CanStart());
  if (phase_ == Phase::Off) return;
  autodrive::PathDriver* d = driver_.get();
  if (d == nullptr || !d->attached() || !player) {
    Stop();
    return;
  }
  if (PlayerTouchedControls()) {
    log().Info(kLog, "ShowMeManager: the player took the wheel");
    Stop();
    return;
  }
  if (phase_ == Phase::Driving) {
    drivingSeconds_ += time().deltaTime();
    if (HandbrakeOn()) {
      Stop();
      return;
    }
    if (d->mode() == autodrive::PathDriver::Mode::Holding && turnStep_ != 3) {
      DriveOn();
    } else if (d->mode() == autodrive::PathDriver::Mode::Holding) {
      // Stopped in the bay: the driver keeps its foot on the brake, and the handbrake is the player's.
      phase_ = Phase::Parked;
      SetExcused(false);
      Show(banner, false);
      Show(handbrakePrompt, true);
    } else if (turnStep_ == 3 && d->blockedSeconds() > kReplanAfterSeconds && replans_ < kMostReplans) {
      // Held a long while by a car that waits for this one: back off a little to give it room, then a
      // fresh way from there.
      ++replans_;
      log().Info(kLog, "ShowMeManager: held by {}; backing off for a new way", d->blockedBy);
      turnStep_ = 4;
      d->ReverseBy(3.0f);
    } else if (const float limit = giveUpSeconds + wayMetres_ / (0.5f * cruiseKmh / 3.6f); drivingSeconds_ > limit) {
      log().Warn(kLog, "ShowMeManager: the bay was not reached in {} s; the wheel goes back", limit);
      Stop();
    }
    return;
  }
  // Parked: the player's handbrake completes the park as usual.
  if (HandbrakeOn()) Stop();
}

}  // namespace parking
