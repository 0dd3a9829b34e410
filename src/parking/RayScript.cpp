#include "parking/RayScript.h"

#include <optional>

#include "parking/CrashManager.h"
#include "parking/ObjectHolderScript.h"
#include "parking/ParkingLayers.h"
#include "parking/ParkingManager.h"
#include "parking/RayFLFind.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/LineRenderer.h"
#include "platform/vehicle/CarController.h"
#include "state/Balances.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace parking {

namespace {

constexpr double kFindCarDelaySeconds = 0.2;
const glm::vec3 kDownWS{0.0f, -1.0f, 0.0f};
const glm::vec4 kDebugRayColour{0.0f, 1.0f, 0.0f, 1.0f};

// The three values of one wheel, which always change together.
struct WheelFields {
  bool RayScript::*isHitDebug;
  bool RayScript::*setter;
  float RayScript::*x;
};
constexpr WheelFields kWheelFields[] = {
    {&RayScript::isHitDebug, &RayScript::setter, &RayScript::xFL},
    {&RayScript::isHitDebugFR, &RayScript::setterFR, &RayScript::xFR},
    {&RayScript::isHitDebugRL, &RayScript::setterRL, &RayScript::xRL},
    {&RayScript::isHitDebugRR, &RayScript::setterRR, &RayScript::xRR},
};

void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetLayerOfColliders(platform::SceneObject& object, int layer) {
  if (object.GetComponent<platform::Collider>() != nullptr) object.SetLayer(layer);
  for (platform::Transform* child : object.transform().children()) SetLayerOfColliders(child->object(), layer);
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
  PutCarOnItsLayer();
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] {
    carControllerObject = FindWithTag(state::kPlayerCarTag);
    routeGuideMarker = Find(state::kRouteGuideMarkerName);
  }));
}

void RayScript::Start() {
  for (const WheelFields& w : kWheelFields) {
    this->*w.setter = false;
    this->*w.x = 0.0f;
  }
}

void RayScript::PutCarOnItsLayer() {
  // The car root carries the body (its compound takes the root's layer); colliders of their own
  // below it (meshes, triggers) follow their own object's layer, so they move too.
  platform::SceneObject& car = player ? *player : transform().root().object();
  car.SetLayer(kPlayerCarLayer);
  SetLayerOfColliders(car, kPlayerCarLayer);
}

platform::SceneObject* RayScript::Marker(int wheel) const {
  switch (wheel) {
    case kFL: return &object();
    case kFR: return frontRightObj.get();
    case kRL: return rearLeftObj.get();
    default: return rearRightObj.get();
  }
}

bool RayScript::WheelIn(int wheel) const { return this->*kWheelFields[wheel].x == 1.0f; }

void RayScript::SetWheel(int wheel, bool in) {
  const WheelFields& w = kWheelFields[wheel];
  this->*w.isHitDebug = in;
  this->*w.setter = in;
  this->*w.x = in ? 1.0f : 0.0f;
}

void RayScript::Update() {
  if (invokeRayFLint != 1) {
    if (drawDebugRays || debugLines_[0]) DrawDebugRays({});
    return;
  }
  std::array<glm::vec3, kWheelCount> originsWS{};
  for (int w = 0; w < kWheelCount; ++w) {
    platform::SceneObject* marker = Marker(w);
    if (marker == nullptr) {
      if (!warnedNoMarker_)
        log().Warn("game", "RayScript on '{}': a wheel marker is missing; no parking test", object().name());
      warnedNoMarker_ = true;
      return;
    }
    originsWS[static_cast<std::size_t>(w)] = marker->transform().position();
  }
  DrawDebugRays(originsWS);

  auto cast = [&](int w) {
    return platform::physics::RayCast(*this, originsWS[static_cast<std::size_t>(w)], kDownWS, rayDistance,
                                      kAllButPlayerCarMask);
  };
  for (int w = 0; w < kWheelCount; ++w) {
    if (this->*kWheelFields[w].isHitDebug) continue;
    const auto hit = cast(w);
    if (hit && hit->object->CompareTag(state::kParkingSpotTag)) SetWheel(w, true);
  }
  // A ray that meets nothing (a kerb drop) leaves the wheel as it was; only another surface clears it.
  for (int w = 0; w < kWheelCount; ++w) {
    const auto hit = cast(w);
    if (hit && !hit->object->CompareTag(state::kParkingSpotTag)) {
      SetWheel(w, false);
      SetShown(fingerPointingIcon, false);
    }
  }

  if (allWheel) return;
  for (int w = 0; w < kWheelCount; ++w)
    if (!WheelIn(w)) return;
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
  allWheel = true;
  LogInfo("xFL&&xFR&&xRL&xRR.1!");
  levelCompleteUI->SetActive(true);
  drivingControlsCanvas->SetActive(false);
  crash->crashInt = 0;
  crash->ResetCrashTextForRayScript();
  bay->ParkAgainInstantiate();
  handbrakeButton->StopHandbrakeButtonAnimation();
  SetShown(fingerPointingIcon, false);
  const state::Wallet paid = state::AddToBalances(prefs(), kParkingReward, kRubyReward);
  moneyAmount = paid.money;
  rubiesAmount = paid.rubies;
  b = 0;
  // No route guide in the scene: the marker simply is not moved.
  if (routeGuideMarker) routeGuideMarker->transform().SetPosition(transform().position());
}

void RayScript::DrawDebugRays(const std::array<glm::vec3, kWheelCount>& originsWS) {
  const bool draw = drawDebugRays && invokeRayFLint == 1;
  for (std::size_t w = 0; w < debugLines_.size(); ++w) {
    if (!draw) {
      SetShown(debugLines_[w], false);
      continue;
    }
    if (!debugLines_[w]) {
      platform::SceneObject& line = scene().CreateObject("WheelRayDebugLine", &object());
      auto& renderer = line.AddComponent<platform::render::LineRenderer>();
      renderer.startColor = renderer.endColor = kDebugRayColour;
      renderer.startWidth = renderer.endWidth = 0.03f;
      debugLines_[w] = line;
    }
    debugLines_[w]->SetActive(true);
    if (auto* renderer = debugLines_[w]->GetComponent<platform::render::LineRenderer>())
      renderer->points = {originsWS[w], originsWS[w] + kDownWS * rayDistance};
  }
}

void RayScript::BrakeInteger() { b = FlippedBrake(b); }

void RayScript::allWheelFalse() {
  for (int w = 0; w < kWheelCount; ++w) SetWheel(w, false);
  b = 0;
  allWheel = false;
  LogInfo("allwheelFALSEEE");
}

void RayScript::ResetEverything() {
  for (const WheelFields& w : kWheelFields) {
    this->*w.isHitDebug = false;
    this->*w.setter = false;
  }
}

void RayScript::allWheelResponse() { allWheel = true; }

void RayScript::isHitter() { SetWheel(kFL, true); }
void RayScript::isHitterFR() { SetWheel(kFR, true); }
void RayScript::isHitterRL() { SetWheel(kRL, true); }
void RayScript::isHitterRR() { SetWheel(kRR, true); }
void RayScript::isHitter0() { SetWheel(kFL, false); }
void RayScript::isHitterFR0() { SetWheel(kFR, false); }
void RayScript::isHitterRL0() { SetWheel(kRL, false); }
void RayScript::isHitterRR0() { SetWheel(kRR, false); }

namespace {
void SetHandbrakeInput(const RayScript& ray, const platform::Ref<platform::SceneObject>& car, float value) {
  auto* controller = car ? car->GetComponent<platform::vehicle::CarController>() : nullptr;
  if (controller == nullptr) {
    ray.log().Warn("game", "handbrake button: no car controller on the player's car yet");
    return;
  }
  controller->handbrakeInput = value;
}
}  // namespace

void RayScript::HandBrakePointerDown() { SetHandbrakeInput(*this, carControllerObject, 1.0f); }
void RayScript::HandBrakePointerUP() { SetHandbrakeInput(*this, carControllerObject, 0.0f); }

}  // namespace parking
