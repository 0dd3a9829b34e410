#pragma once
// ParkingCourse: a driving level's fixed run of parking tasks, taken in order, with an optional lap of
// checkpoints to drive through before the bay opens. The car's detector (RayScript on "RayFL") does
// each park as in the city — the "PARKED!" panel, the reward — and then the course moves the bay on
// to the next task. It keeps the ParkingManager's places on the current task, so the manager's
// draws (after a park, on play again after a game over) leave the bay where the task is. After the
// last task the course shows the level's own complete panel in place of "PARKED!".
// Only the next checkpoint is shown; the bay stays hidden until the last one is passed.
// Depends on core, ui (Text), ParkingManager, ParkingPlace and RayScript.

#include <cstdint>
#include <string>
#include <vector>

#include "parking/ParkingPlace.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace parking {

class RayScript;

class ParkingCourse : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> parkingSpot;               // the bay
  platform::Ref<platform::SceneObject> target;                    // the route target, moved with the bay
  platform::Ref<platform::SceneObject> parkingManager;            // carries the ParkingManager that moves the bay
  std::vector<ParkingPlace> tasks;                                // in the order they are played
  std::vector<std::string> taskNames;                             // what each task asks, "NOSE IN"
  std::vector<std::string> taskHints;                             // where its bay is, "in the car park"
  std::vector<platform::Ref<platform::SceneObject>> checkpoints;  // in driving order
  platform::Ref<platform::SceneObject> taskCompleteUI;            // "PARKED!", shown by the detector
  platform::Ref<platform::SceneObject> levelCompleteUI;           // the end of the level
  std::vector<platform::Ref<platform::SceneObject>> hiddenWhenComplete;  // the driving controls
  platform::Ref<platform::ui::Text> objectiveText;                       // what to do next
  platform::Ref<platform::ui::Text> objectiveHint;                       // where, under it (may be empty)

  std::int32_t task = 0;        // the task being played; tasks.size() once the level is complete
  std::int32_t checkpoint = 0;  // the next checkpoint to pass; checkpoints.size() once all are

  bool complete() const { return !tasks.empty() && task >= static_cast<std::int32_t>(tasks.size()); }
  bool lapDone() const { return checkpoint >= static_cast<std::int32_t>(checkpoints.size()); }

  // A checkpoint was driven through; only the next one in order counts.
  void CheckpointReached(std::int32_t index);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void TaskDone();
  void ShowCheckpoints();
  void KeepManagerOn(std::size_t index);
  void PlaceBay(std::size_t index);
  void ShowObjective();
  RayScript* Detector();
  platform::Ref<platform::SceneObject> rayFL_;
  bool wasParked_ = false;
};

}  // namespace parking
