/*
 * Watches the car's four wheels and completes the tutorial once all of them are in the bay and the
 * handbrake toggle `b` is 1. Awake gathers the scene objects and balances; Update then probes the
 * wheels each frame, moves the tutorial to its handbrake step when all are in, and calls Complete,
 * which swaps the panels and pays the reward. The `allWheel` flag closes that path after a
 * completion until allWheelFalse reopens it. The per-wheel methods and the probe reach the same
 * flags through Wheels().
 */
#include "tutorial/RayFLTutorial.h"

#include <array>
#include <string_view>

#include "parking/ObjectHolderScript.h"
#include "parking/RayFLFind.h"
#include "parking/RayScript.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/Balances.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "tutorial/TutorialUIManager.h"

namespace tutorial {

namespace {

constexpr double kFindCarDelaySeconds = 0.2;
// What the log says when a wheel arrives on the bay, FL, FR, RL, RR.
constexpr std::array<std::string_view, parking::kWheelCount> kWheelInLines = {
    "SETTERTRUEEEEEEEEEE", "SETTERTRUEEEEEEEEEEFRRR", "REARLEFTRRRR", "rightttrr"};

// Skips an empty reference, so a scene without the pointing finger still works.
void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void RayFLTutorial::Awake() {
  objectHolder = Find(state::kObjectHolderName);
  if (auto* holder = objectHolder ? objectHolder->GetComponent<parking::ObjectHolderScript>() : nullptr) {
    drivingControlsCanvas = holder->drivingControlsCanvas;
    levelCompleteUI = holder->levelCompleteUI;
    parkingManager = holder->parkingManager;
    newHandbrakeButton = holder->newHandbrakeButton;
    fingerPointingIcon = holder->fingerPointingIcon;
  } else {
    log().Warn("game", "RayFLTutorial on '{}': no \"{}\" with an ObjectHolderScript in the scene", object().name(),
               state::kObjectHolderName);
  }
  moneyAmount = prefs().GetInt(state::keys::MoneyAmount);
  rubiesAmount = prefs().GetInt(state::keys::RubiesAmount);
  // Without an assigned `player`, the root above this wheel marker is taken as the car.
  parking::PutCarOnPlayerLayer(player ? *player : transform().root().object());
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] {
    carControllerObject = FindWithTag(state::kPlayerCarTag);
  }));
}

void RayFLTutorial::Start() {
  // Resets only `setter` and `x` of each wheel; the isHitDebug flags keep their values.
  for (const parking::WheelFlags& w : Wheels()) {
    *w.setter = false;
    *w.x = 0.0f;
  }
}

parking::WheelSet RayFLTutorial::Wheels() {
  // The rows point at this object's own fields, so writing through a set changes the detector
  // itself. Their order, FL, FR, RL, RR, must match Markers() and kWheelInLines.
  return {{{&isHitDebug, &setter, &xFL},
           {&isHitDebugFR, &setterFR, &xFR},
           {&isHitDebugRL, &setterRL, &xRL},
           {&isHitDebugRR, &setterRR, &xRR}}};
}

parking::WheelMarkers RayFLTutorial::Markers() const {
  // This object is itself the front-left marker; only the other three are references.
  return {&object(), frontRightObj.get(), rearLeftObj.get(), rearRightObj.get()};
}

void RayFLTutorial::Update() {
  const parking::WheelSet wheels = Wheels();
  const auto probed = probe_.Probe(*this, "RayFLTutorial", wheels, Markers(), rayDistance, drawDebugRays);
  // Without a probe result the frame ends here, before any wheel state is judged.
  if (!probed) return;
  for (std::size_t w = 0; w < kWheelInLines.size(); ++w)
    if (probed->entered[w]) LogInfo(kWheelInLines[w]);
  // Must precede the all-in test, which returns early as soon as one wheel is out and would leave
  // the finger showing.
  if (probed->anyLeft) SetShown(fingerPointingIcon, false);
  if (allWheel || !parking::AllWheelsIn(wheels)) return;
  // Runs every frame while the car stands in the bay unfinished, not just on arrival.
  AllWheelsInBay();
  if (b != 1) return;
  Complete();
}

void RayFLTutorial::AllWheelsInBay() {
  // From the drive step only; earlier the panels stay as they are, and the task can still complete.
  if (auto* steps = tutorialUIManager ? tutorialUIManager->GetComponent<TutorialUIManager>() : nullptr) {
    steps->Step5();
  } else if (!warnedNoUiManager_) {
    log().Warn("game", "RayFLTutorial on '{}': no TutorialUIManager to move to the handbrake step", object().name());
    // Limits the warning to one, since this method is called again each frame.
    warnedNoUiManager_ = true;
  }
  SetShown(fingerPointingIcon, true);
}

void RayFLTutorial::Complete() {
  // Looked up before anything is changed, because all four parts are needed for a completion.
  auto* handbrakeButton = newHandbrakeButton ? newHandbrakeButton->GetComponent<parking::RayFLFind>() : nullptr;
  auto* steps = tutorialUIManager ? tutorialUIManager->GetComponent<TutorialUIManager>() : nullptr;
  // Checked up front so that a broken scene never pays half a completion; the test runs again next
  // frame.
  if (!levelCompleteUI || !drivingControlsCanvas || handbrakeButton == nullptr || steps == nullptr) {
    if (!warnedCannotComplete_)
      log().Warn("game",
                 "RayFLTutorial on '{}': the tutorial cannot complete, the level-complete panel, the controls, "
                 "the handbrake button or the TutorialUIManager is missing",
                 object().name());
    warnedCannotComplete_ = true;
    return;
  }
  // Set ahead of the payout so that later frames stop in Update and the reward is paid once.
  allWheel = true;
  LogInfo("xFL&&xFR&&xRL&xRR.1!");
  levelCompleteUI->SetActive(true);
  drivingControlsCanvas->SetActive(false);
  handbrakeButton->StopHandbrakeButtonAnimation();
  SetShown(fingerPointingIcon, false);
  steps->Step6();
  const state::Wallet paid = state::AddToBalances(prefs(), kParkingReward, kRubyReward);
  // The copies read in Awake are replaced by the wallet returned after the payment.
  moneyAmount = paid.money;
  rubiesAmount = paid.rubies;
  // Clears the toggle, so a reopened bay needs a fresh handbrake press.
  b = 0;
}

void RayFLTutorial::BrakeInteger() { b = parking::RayScript::FlippedBrake(b); }

// Takes all wheels out and clears both the toggle and the completion flag, after which the bay can
// be completed and paid again.
void RayFLTutorial::allWheelFalse() {
  for (const parking::WheelFlags& w : Wheels()) parking::SetWheel(w, false);
  b = 0;
  allWheel = false;
  LogInfo("allwheelFALSEEE");
}

// Leaves `b` and `allWheel` alone, unlike allWheelFalse.
void RayFLTutorial::ResetEverything() { parking::ClearWheelHitFlags(Wheels()); }

// Sets the completion flag without panels or payment, so Update goes on probing but can't
// complete.
void RayFLTutorial::allWheelResponse() { allWheel = true; }

// Each wheel has a pair of setters: the plain name marks it in, the name ending in 0 marks it out.
void RayFLTutorial::isHitter() { parking::SetWheel(Wheels()[parking::kWheelFL], true); }
void RayFLTutorial::isHitterFR() { parking::SetWheel(Wheels()[parking::kWheelFR], true); }
void RayFLTutorial::isHitterRL() { parking::SetWheel(Wheels()[parking::kWheelRL], true); }
void RayFLTutorial::isHitterRR() { parking::SetWheel(Wheels()[parking::kWheelRR], true); }
void RayFLTutorial::isHitter0() { parking::SetWheel(Wheels()[parking::kWheelFL], false); }
void RayFLTutorial::isHitterFR0() { parking::SetWheel(Wheels()[parking::kWheelFR], false); }
void RayFLTutorial::isHitterRL0() { parking::SetWheel(Wheels()[parking::kWheelRL], false); }
void RayFLTutorial::isHitterRR0() { parking::SetWheel(Wheels()[parking::kWheelRR], false); }

// Sends 1 on press and 0 on release straight to the car, without touching the toggle `b`.
void RayFLTutorial::HandBrakePointerDown() { parking::SetCarHandbrakeInput(*this, carControllerObject, 1.0f); }
void RayFLTutorial::HandBrakePointerUP() { parking::SetCarHandbrakeInput(*this, carControllerObject, 0.0f); }

}  // namespace tutorial
