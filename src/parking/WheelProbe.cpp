/*
 * Keeps a detector's wheel flags in step with the surface below each wheel marker. Probe reads the
 * marker positions, casts the rays and writes through the pointers in the WheelSet, so the
 * detector owns the state and WheelProbe keeps only its debug lines and a warning flag. The rays
 * skip the player-car layer, which is why the car has to go through PutCarOnPlayerLayer first.
 */
#include "parking/WheelProbe.h"

#include "parking/ParkingLayers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/vehicle/CarController.h"
#include "state/ContentNames.h"

namespace parking {

namespace {

const glm::vec3 kDownWS{0.0f, -1.0f, 0.0f};
const glm::vec4 kDebugRayColour{0.0f, 1.0f, 0.0f, 1.0f};

// Walks the whole subtree: an object without a collider keeps its layer, but its children are
// still visited.
void SetLayerOfColliders(platform::SceneObject& object, int layer) {
  if (object.GetComponent<platform::Collider>() != nullptr) object.SetLayer(layer);
  for (platform::Transform* child : object.transform().children()) SetLayerOfColliders(child->object(), layer);
}

}  // namespace

void SetWheel(const WheelFlags& wheel, bool in) {
  *wheel.isHitDebug = in;
  *wheel.setter = in;
  *wheel.x = in ? 1.0f : 0.0f;
}

bool AllWheelsIn(const WheelSet& wheels) {
  for (const WheelFlags& w : wheels)
    if (*w.x != 1.0f) return false;
  return true;
}

// The next Probe casts the entry ray again for these wheels and reports one still on the bay as
// entered once more. AllWheelsIn reads x, so its answer does not change here.
void ClearWheelHitFlags(const WheelSet& wheels) {
  for (const WheelFlags& w : wheels) {
    *w.isHitDebug = false;
    *w.setter = false;
  }
}

std::optional<WheelProbe::Result> WheelProbe::Probe(platform::Behaviour& owner, std::string_view who,
                                                    const WheelSet& wheels, const WheelMarkers& markers,
                                                    float rayDistance, bool drawDebugRays) {
  std::array<glm::vec3, kWheelCount> originsWS{};
  for (std::size_t w = 0; w < markers.size(); ++w) {
    if (markers[w] == nullptr) {
      // The flag is never reset, so a marker missing on every frame logs once per probe and does
      // not flood the log.
      if (!warnedNoMarker_)
        owner.log().Warn("game", "{} on '{}': a wheel marker is missing; no parking test", who, owner.object().name());
      warnedNoMarker_ = true;
      // Returning before any cast leaves all wheel flags as they were.
      return std::nullopt;
    }
    originsWS[w] = markers[w]->transform().position();
  }
  if (drawDebugRays)
    DrawDebugRays(owner, originsWS, rayDistance);
  else
    Idle();

  auto cast = [&](std::size_t w) {
    return platform::physics::RayCast(owner, originsWS[w], kDownWS, rayDistance, kAllButPlayerCarMask);
  };
  Result result;
  for (std::size_t w = 0; w < wheels.size(); ++w) {
    // Skipping wheels already in makes `entered` report the change to "in" and not the state of
    // standing on the bay.
    if (*wheels[w].isHitDebug) continue;
    const auto hit = cast(w);
    if (hit && hit->object->CompareTag(state::kParkingSpotTag)) {
      SetWheel(wheels[w], true);
      result.entered[w] = true;
    }
  }
  // A ray that meets nothing (a kerb drop) leaves the wheel as it was; only another surface clears it.
  for (std::size_t w = 0; w < wheels.size(); ++w) {
    const auto hit = cast(w);
    if (hit && !hit->object->CompareTag(state::kParkingSpotTag)) {
      SetWheel(wheels[w], false);
      // This is set on every frame a wheel is over another surface, not just on the frame it
      // leaves the bay.
      result.anyLeft = true;
    }
  }
  return result;
}

void WheelProbe::Idle() {
  for (const auto& line : debugLines_)
    if (line) line->SetActive(false);
}

void WheelProbe::DrawDebugRays(platform::Behaviour& owner, const std::array<glm::vec3, kWheelCount>& originsWS,
                               float rayDistance) {
  for (std::size_t w = 0; w < debugLines_.size(); ++w) {
    // Lines are made on first use and then reused; Idle only deactivates them, hence the SetActive
    // below.
    if (!debugLines_[w]) {
      platform::SceneObject& line = owner.scene().CreateObject("WheelRayDebugLine", &owner.object());
      auto& renderer = line.AddComponent<platform::render::LineRenderer>();
      renderer.startColor = renderer.endColor = kDebugRayColour;
      renderer.startWidth = renderer.endWidth = 0.03f;
      debugLines_[w] = line;
    }
    debugLines_[w]->SetActive(true);
    // With an origin of (2, 1, 3) and a rayDistance of 0.5 the line ends at (2, 0.5, 3), the same
    // reach as the cast.
    if (auto* renderer = debugLines_[w]->GetComponent<platform::render::LineRenderer>())
      renderer->points = {originsWS[w], originsWS[w] + kDownWS * rayDistance};
  }
}

void PutCarOnPlayerLayer(platform::SceneObject& car) {
  // The car root carries the body (its compound takes the root's layer); colliders of their own
  // below it (meshes, triggers) follow their own object's layer, so they move too.
  car.SetLayer(kPlayerCarLayer);
  SetLayerOfColliders(car, kPlayerCarLayer);
}

void SetCarHandbrakeInput(const platform::Behaviour& from, const platform::Ref<platform::SceneObject>& car,
                          float value) {
  auto* controller = car ? car->GetComponent<platform::vehicle::CarController>() : nullptr;
  // An empty car reference and a car without a controller both end here, and the input value is
  // dropped, not kept for later.
  if (controller == nullptr) {
    from.log().Warn("game", "handbrake button: no car controller on the player's car yet");
    return;
  }
  controller->handbrakeInput = value;
}

}  // namespace parking
