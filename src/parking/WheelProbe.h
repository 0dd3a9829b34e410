#pragma once
// WheelProbe: the wheel test of a parking detector, shared by every detector that asks whether a car
// stands with all four wheels on a bay. Each frame it casts one ray straight down from each of the
// four wheel markers: an entry cast (skipped for a wheel already in) marks a wheel "in" when it meets
// the bay surface (tag "ParkingSpot"), then a leave cast for every wheel marks it "out" when it meets
// any other surface; a ray that meets nothing changes nothing. It also draws the rays as green
// diagnostic lines when asked. Depends on core, physics (ray casts) and render (LineRenderer).

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Behaviour;
}

namespace parking {

enum WheelIndex { kWheelFL, kWheelFR, kWheelRL, kWheelRR, kWheelCount };

// The three values a detector keeps for one wheel, which always change together: "in" is
// (true, true, 1.0), "out" is (false, false, 0.0).
struct WheelFlags {
  bool* isHitDebug;
  bool* setter;
  float* x;
};
using WheelSet = std::array<WheelFlags, kWheelCount>;
using WheelMarkers = std::array<platform::SceneObject*, kWheelCount>;

void SetWheel(const WheelFlags& wheel, bool in);
// Every wheel's x is exactly 1.0.
bool AllWheelsIn(const WheelSet& wheels);
// Clears isHitDebug and setter of every wheel; x stays.
void ClearWheelHitFlags(const WheelSet& wheels);

class WheelProbe {
 public:
  struct Result {
    std::array<bool, kWheelCount> entered{};  // marked "in" by this frame's entry cast
    bool anyLeft = false;                     // some wheel was marked "out" by a leave cast
  };

  // One frame of the test for `owner` (whose scene casts and holds the lines). Empty, with one
  // warning naming `who`, when a marker is missing.
  std::optional<Result> Probe(platform::Behaviour& owner, std::string_view who, const WheelSet& wheels,
                              const WheelMarkers& markers, float rayDistance, bool drawDebugRays);
  // A frame without a test: the diagnostic lines go.
  void Idle();

 private:
  void DrawDebugRays(platform::Behaviour& owner, const std::array<glm::vec3, kWheelCount>& originsWS,
                     float rayDistance);

  std::array<platform::Ref<platform::SceneObject>, kWheelCount> debugLines_;
  bool warnedNoMarker_ = false;
};

// Puts the car root and every collider below it on the player-car layer, so the wheel rays skip it.
void PutCarOnPlayerLayer(platform::SceneObject& car);

// The handbrake input of the CarController on `car` (warned when there is none yet).
void SetCarHandbrakeInput(const platform::Behaviour& from, const platform::Ref<platform::SceneObject>& car,
                          float value);

}  // namespace parking
