#include "parking/ParkingCourse.h"

#include "parking/ParkingManager.h"
#include "parking/ParkingSpotForPrefab.h"
#include "parking/RayScript.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "state/ContentNames.h"

namespace parking {

namespace {
void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void ParkingCourse::Start() {
  if (tasks.empty()) {
    log().Warn("game", "ParkingCourse on '{}' has no tasks; the level cannot complete", object().name());
    return;
  }
  PlaceBay(0);
  KeepManagerOn(0);
  ShowCheckpoints();
  ShowObjective();
}

void ParkingCourse::CheckpointReached(std::int32_t index) {
  if (complete() || lapDone() || index != checkpoint) return;
  ++checkpoint;
  ShowCheckpoints();
  ShowObjective();
}

void ParkingCourse::LateUpdate() {
  RayScript* detector = Detector();
  if (detector == nullptr) return;
  // The detector sets allWheel in the frame a park completes and keeps it until the panel's continue.
  const bool parked = detector->allWheel;
  if (parked && !wasParked_ && !complete()) TaskDone();
  wasParked_ = parked;
}

RayScript* ParkingCourse::Detector() {
  if (!rayFL_) rayFL_ = Find(state::kRayFLName);
  return rayFL_ ? rayFL_->GetComponent<RayScript>() : nullptr;
}

void ParkingCourse::TaskDone() {
  ++task;
  if (!complete()) {
    // The detector's park has just had the manager draw the finished task again: on to this one.
    PlaceBay(static_cast<std::size_t>(task));
    KeepManagerOn(static_cast<std::size_t>(task));
    ShowObjective();
    return;
  }
  SetShown(taskCompleteUI, false);
  SetShown(parkingSpot, false);
  for (const auto& o : hiddenWhenComplete) SetShown(o, false);
  SetShown(levelCompleteUI, true);
  ShowObjective();
}

void ParkingCourse::ShowCheckpoints() {
  for (std::size_t i = 0; i < checkpoints.size(); ++i)
    SetShown(checkpoints[i], static_cast<std::int32_t>(i) == checkpoint);
  const bool open = lapDone() && !complete();
  SetShown(parkingSpot, open);
  // A bay kept hidden since the scene started has not looked for the car's detector yet, and looks
  // only a moment after it first shows: the course hands it over, so a car already there counts.
  if (open && !checkpoints.empty())
    if (auto* spot = parkingSpot->GetComponent<ParkingSpotForPrefab>(); spot != nullptr && !spot->rayFLObj)
      spot->rayFLObj = Find(state::kRayFLName);
}

void ParkingCourse::KeepManagerOn(std::size_t index) {
  auto* manager = parkingManager ? parkingManager->GetComponent<ParkingManager>() : nullptr;
  if (manager == nullptr) {
    log().Warn("game", "ParkingCourse on '{}' has no ParkingManager; the bay stays where it is", object().name());
    return;
  }
  // The manager draws one of its places after every park: with all of them on one task, any draw
  // lands there.
  manager->places.assign(ParkingManager::kPlaceCount, tasks[index]);
}

void ParkingCourse::PlaceBay(std::size_t index) {
  const ParkingPlace& place = tasks[index];
  if (parkingSpot) {
    parkingSpot->transform().SetPosition(place.bayWS);
    parkingSpot->transform().SetRotation(platform::Transform::FlatOnGround(place.heading, place.xAngle));
  }
  if (target) target->transform().SetPosition(place.targetWS);
}

void ParkingCourse::ShowObjective() {
  if (objectiveHint) {
    const auto i = static_cast<std::size_t>(task);
    objectiveHint->text = !complete() && lapDone() && i < taskHints.size() ? taskHints[i] : std::string();
  }
  if (!objectiveText) return;
  const std::size_t n = tasks.size();
  if (complete()) {
    objectiveText->text = "LEVEL COMPLETE";
  } else if (!lapDone()) {
    objectiveText->text = "CHECKPOINT " + std::to_string(checkpoint + 1) + " OF " + std::to_string(checkpoints.size());
  } else {
    const auto i = static_cast<std::size_t>(task);
    objectiveText->text = "BAY " + std::to_string(i + 1) + " OF " + std::to_string(n) +
                          (i < taskNames.size() ? ": " + taskNames[i] : std::string());
  }
}

}  // namespace parking
