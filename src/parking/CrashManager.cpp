/*
 * Turns collisions into a hit count that ends the run at three. Awake takes the panel and the
 * label's animation from the object holder at once and looks up the other scene objects 0.2
 * seconds later; until then null checks skip the label and the controls. A contact passes the
 * filters in OnCollisionEnter, updates the counters and the label, goes through CrashCheck and
 * then starts a one-second cool-down. PlayAgainGameOver reverses the game-over state.
 */
#include "parking/CrashManager.h"

#include "parking/ObjectHolderScript.h"
#include "parking/ParkingManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Collision.h"
#include "state/ContentNames.h"

namespace parking {

namespace {
constexpr double kFindSceneDelaySeconds = 0.2;
constexpr double kHidePanelDelaySeconds = 0.01;
}  // namespace

std::string CrashManager::CounterText(std::int32_t count) {
  return std::to_string(count) + "/" + std::to_string(kHitsToGameOver);
}

void CrashManager::Awake() {
  objectHolder = Find(state::kObjectHolderName);
  if (auto* holder = objectHolder ? objectHolder->GetComponent<ObjectHolderScript>() : nullptr) {
    gameOverUI = holder->gameOverUI;
    crashTextAnimObj = holder->crashTextAnimObj;
  } else {
    log().Warn("game", "CrashManager on '{}': no \"{}\" with an ObjectHolderScript in the scene", object().name(),
               state::kObjectHolderName);
  }
  // Sequences end with their owner, so the steps may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kFindSceneDelaySeconds).Then([this] {
    crashTextObj = Find(state::kCrashTextName);
    crashText = crashTextObj ? crashTextObj->GetComponent<platform::ui::Text>() : nullptr;
    parkingObj = Find(state::kParkingManagerName);
    drivingControlsCanvas = Find(state::kDrivingControlsCanvasName);
  }));
  // Every drive begins with the game-over panel hidden.
  StartSequence(platform::TimedSequence().WaitSeconds(kHidePanelDelaySeconds).Then([this] {
    if (gameOverUI) gameOverUI->SetActive(false);
  }));
}

void CrashManager::Start() { crashInt = 0; }

void CrashManager::OnCollisionEnter(const platform::Collision& collision) {
  if (collided || collision.object == nullptr) return;
  const platform::SceneObject& other = *collision.object;
  if (!other.CompareTag(state::kObstacleTag) && !other.CompareTag(state::kOtherCarTag)) return;
  // An excused hit returns before the cool-down starts, so it cannot hide a countable hit that
  // follows within the second.
  if (hitsExcused) {
    log().Warn("game", "CrashManager: the shown drive touched '{}'; not counted", other.name());
    return;
  }
  // The two counters part at game over: after a third hit crashInt is back at 0 while hitsCounted
  // stays at 3, so its watchers still see a change.
  ++crashInt;
  ++hitsCounted;
  WriteLabel();
  if (crashTextAnimObj) crashTextAnimObj->Play(state::kCrashTextClip);
  // At the third hit the count goes back to 0 while the label keeps showing 3/3.
  CrashCheck();
  LogInfo("Collided with: " + other.name());
  collided = true;
  StartSequence(platform::TimedSequence().WaitSeconds(kHitCooldownSeconds).Then([this] { collided = false; }));
}

void CrashManager::CrashCheck() {
  // Counts 1 and 2 return here; a hit that raises 2 to 3 goes on to end the run.
  if (crashInt != kHitsToGameOver) return;
  crashInt = 0;
  if (gameOverUI)
    gameOverUI->SetActive(true);
  else
    log().Warn("game", "CrashManager on '{}': game over, but there is no game-over panel", object().name());
  if (drivingControlsCanvas) drivingControlsCanvas->SetActive(false);
}

void CrashManager::PlayAgainGameOver() {
  crashInt = 0;
  // CrashCheck cleared the count but left "3/3" on the label, so it has to be rewritten here.
  WriteLabel();
  if (gameOverUI) gameOverUI->SetActive(false);
  if (drivingControlsCanvas) drivingControlsCanvas->SetActive(true);
  // A scene with another kind of bay manager (the tutorial) keeps its bay.
  if (ParkingManager* manager = parkingObj ? parkingObj->GetComponent<ParkingManager>() : nullptr)
    manager->ParkAgainInstantiate();
}

void CrashManager::ResetCrashTextForRayScript() { WriteLabel(); }

void CrashManager::WriteLabel() {
  if (crashText) crashText->text = CounterText(crashInt);
}

}  // namespace parking
