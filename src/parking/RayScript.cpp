/*
 * Works as a chain of gates run every frame: no wheel is probed unless invokeRayFLint is 1, the
 * finger shows once all wheels are in, and Complete runs only if b is 1 as well. Wheels() hands
 * out pointers to the per-wheel members, so the probe, the manual setters and the resets all
 * change the same state. Awake takes the shared scene objects from the ObjectHolderScript, and
 * finds the car and the route marker after a short delay. Once allWheel is set, no further
 * completion can pay until allWheelFalse clears it.
 */
#include "parking/RayScript.h"

#include "parking/CrashManager.h"
#include "parking/ObjectHolderScript.h"
#include "parking/ParkingManager.h"
#include "parking/RayFLFind.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/Balances.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace parking {

namespace {

constexpr double kFindCarDelaySeconds = 0.2;

void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void RayScript::Awake() {
  objectHolder = Find(state::kObjectHolderName);
  if (auto* holder = objectHolder ? objectHolder->GetComponent<ObjectHolderScript>() : nullptr) {
    drivingControlsCanvas = holder->drivingControlsCanvas;
    levelCompleteUI = holder->levelCompleteUI;
    parkingManager = holder->parkingManager;
    newHandbrakeButton = holder->newHandbrakeButton;
    fingerPointingIcon = holder->fingerPointingIcon;
  } else {
    log().Warn("game", "RayScript on '{}': no \"{}\" with an ObjectHolderScript in the scene", object().name(),
               state::kObjectHolderName);
  }
  moneyAmount = prefs().GetInt(state::keys::MoneyAmount);
  rubiesAmount = prefs().GetInt(state::keys::RubiesAmount);
  // Without an assigned player, the root above this marker is taken to be the car.
  PutCarOnPlayerLayer(player ? *player : transform().root().object());
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] {
    carControllerObject = FindWithTag(state::kPlayerCarTag);
    routeGuideMarker = Find(state::kRouteGuideMarkerName);
  }));
}

void RayScript::Start() {
  for (const WheelFlags& w : Wheels()) {
    *w.setter = false;
    *w.x = 0.0f;
  }
}

WheelSet RayScript::Wheels() {
  // The rows run FL, FR, RL, RR and must keep the order of Markers() and the kWheel* indices;
  // otherwise a wheel's ray result or manual setter would land on another wheel's flags.
  return {{{&isHitDebug, &setter, &xFL},
           {&isHitDebugFR, &setterFR, &xFR},
           {&isHitDebugRL, &setterRL, &xRL},
           {&isHitDebugRR, &setterRR, &xRR}}};
}

WheelMarkers RayScript::Markers() const {
  // This object is itself the front-left marker; the other three entries are null if unassigned.
  return {&object(), frontRightObj.get(), rearLeftObj.get(), rearRightObj.get()};
}

void RayScript::Update() {
  if (invokeRayFLint != 1) {
    probe_.Idle();
    return;
  }
  const WheelSet wheels = Wheels();
  const auto probed = probe_.Probe(*this, "RayScript", wheels, Markers(), rayDistance, drawDebugRays);
  if (!probed) return;
  // The finger is hidden before the return below, which is taken when a wheel is out and would
  // otherwise leave the finger showing.
  if (probed->anyLeft) SetShown(fingerPointingIcon, false);
  if (allWheel || !AllWheelsIn(wheels)) return;
  SetShown(fingerPointingIcon, true);
  if (b != 1) return;
  Complete();
}

void RayScript::Complete() {
  CrashManager* crash = player ? player->GetComponent<CrashManager>() : nullptr;
  ParkingManager* bay = parkingManager ? parkingManager->GetComponent<ParkingManager>() : nullptr;
  RayFLFind* handbrakeButton = newHandbrakeButton ? newHandbrakeButton->GetComponent<RayFLFind>() : nullptr;
  // Checked up front so that a broken scene never pays half a completion; the test runs again next
  // frame.
  if (!levelCompleteUI || !drivingControlsCanvas || crash == nullptr || bay == nullptr || handbrakeButton == nullptr) {
    if (!warnedCannotComplete_)
      log().Warn("game",
                 "RayScript on '{}': the parking task cannot complete, a panel, the controls, the car's "
                 "CrashManager, the ParkingManager or the handbrake button is missing",
                 object().name());
    warnedCannotComplete_ = true;
    return;
  }
  // Set only after the checks above: setting it earlier would block the retry on the next frame.
  allWheel = true;
  LogInfo("xFL&&xFR&&xRL&xRR.1!");
  levelCompleteUI->SetActive(true);
  drivingControlsCanvas->SetActive(false);
  crash->crashInt = 0;
  crash->ResetCrashTextForRayScript();
  // The bay moves while the panel is still up; in a level with a ParkingCourse, its LateUpdate
  // then places the bay for the next task.
  bay->ParkAgainInstantiate();
  handbrakeButton->StopHandbrakeButtonAnimation();
  SetShown(fingerPointingIcon, false);
  // The fields take the balances returned by the payment, so they match what was paid without
  // another read.
  const state::Wallet paid = state::AddToBalances(prefs(), kParkingReward, kRubyReward);
  moneyAmount = paid.money;
  rubiesAmount = paid.rubies;
  // Matches the button released above. Left at 1, the toggle would complete the next park as soon
  // as all wheels were in, with no new press.
  b = 0;
  // No route guide in the scene: the marker simply is not moved.
  if (routeGuideMarker) routeGuideMarker->transform().SetPosition(transform().position());
}

void RayScript::BrakeInteger() { b = FlippedBrake(b); }

// Readies the detector for another task: wheels out, handbrake toggle off and the completion latch
// open.
void RayScript::allWheelFalse() {
  for (const WheelFlags& w : Wheels()) SetWheel(w, false);
  b = 0;
  allWheel = false;
  LogInfo("allwheelFALSEEE");
}

// Leaves b and allWheel alone, so a completed task stays completed.
void RayScript::ResetEverything() { ClearWheelHitFlags(Wheels()); }

// Sets the latch alone: nothing is paid and no panel shows, but Update will not complete a task
// until allWheelFalse runs.
void RayScript::allWheelResponse() { allWheel = true; }

// Forms ending in 0 mark a wheel out, the others mark it in; those without a wheel suffix mean the
// front left.
void RayScript::isHitter() { SetWheel(Wheels()[kWheelFL], true); }
void RayScript::isHitterFR() { SetWheel(Wheels()[kWheelFR], true); }
void RayScript::isHitterRL() { SetWheel(Wheels()[kWheelRL], true); }
void RayScript::isHitterRR() { SetWheel(Wheels()[kWheelRR], true); }
void RayScript::isHitter0() { SetWheel(Wheels()[kWheelFL], false); }
void RayScript::isHitterFR0() { SetWheel(Wheels()[kWheelFR], false); }
void RayScript::isHitterRL0() { SetWheel(Wheels()[kWheelRL], false); }
void RayScript::isHitterRR0() { SetWheel(Wheels()[kWheelRR], false); }

// Sends the car's handbrake input directly, 1 on press and 0 on release; the toggle b that
// completes a park is not touched.
void RayScript::HandBrakePointerDown() { SetCarHandbrakeInput(*this, carControllerObject, 1.0f); }
void RayScript::HandBrakePointerUP() { SetCarHandbrakeInput(*this, carControllerObject, 0.0f); }

}  // namespace parking
