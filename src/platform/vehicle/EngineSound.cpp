// EngineSound: gear, rpm and the engine note's pitch from the VehicleBody's speed, refreshed after
// every physics step.
#include "platform/vehicle/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/vehicle/VehicleBody.h"

namespace platform::vehicle {

namespace {
// Road speed covered by each forward gear; the rpm climbs through a band and drops at the change.
constexpr float kGearBandKmh = 40.0f;
constexpr int kForwardGears = 5;
}  // namespace

EngineSound::EngineSound() = default;
EngineSound::~EngineSound() = default;

void EngineSound::OnEnable() {
  vehicle_ = object().GetComponent<VehicleBody>();
  if (auto* system = physics::PhysicsSystem::Of(engine()))
    hookId_ = system->WorldFor(scene()).AddStepHooks(nullptr, [this](float dt) { Refresh(dt); });
}

void EngineSound::OnDisable() {
  if (auto* system = physics::PhysicsSystem::Of(engine()))
    if (physics::PhysicsWorld* w = system->FindWorld(scene())) w->RemoveStepHooks(hookId_);
  hookId_ = 0;
}

void EngineSound::Refresh(float dt) {
  VehicleBody* v = vehicle_.get();
  if (v == nullptr) v = (vehicle_ = object().GetComponent<VehicleBody>()).get();
  if (v == nullptr) return;
  const float fwd = v->forwardSpeedKmh();
  const float speed = std::abs(fwd);
  if (v->throttle < 0 && fwd < 1.0f)
    currentGear = -1;
  else if (v->throttle > 0 && fwd > -1.0f)
    currentGear = 1;

  float band = 0;
  if (currentGear < 0) {
    band = std::clamp(speed / 25.0f, 0.0f, 1.0f);
  } else {
    const float g = std::min(speed / kGearBandKmh, static_cast<float>(kForwardGears) - 0.001f);
    // The first gear starts from idle; higher gears start a third of the way up the band.
    const float within = g - std::floor(g);
    band = g < 1.0f ? within : 0.33f + 0.67f * within;
  }
  const float load = std::clamp(std::abs(v->throttle), 0.0f, 1.0f);
  const float target = idleRpm + (maxRpm - idleRpm) * std::clamp(band + 0.1f * load, 0.0f, 1.0f);
  // Eased so gear changes and lifts of the pedal do not click.
  const float k = std::clamp(dt * 8.0f, 0.0f, 1.0f);
  rpm += (target - rpm) * k;
  if (audio::AudioSource* s = source.get()) {
    const float span = std::max(1.0f, maxRpm - idleRpm);
    s->pitch = idlePitch + (maxPitch - idlePitch) * std::clamp((rpm - idleRpm) / span, 0.0f, 1.0f);
  }
}

}  // namespace platform::vehicle
