#pragma once
// EngineSound: the car's engine note. Each fixed step it reads the VehicleBody on its object, picks a
// gear (1 forward, -1 reverse), derives an rpm from the road speed and bends the pitch of the optional
// AudioSource to follow it, so the note rises as the car speeds up. Depends on core, audio
// (AudioSource) and vehicle (VehicleBody).

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/VehicleBody.h"

namespace platform::vehicle {

class EngineSound : public Component {
 public:
  EngineSound();
  ~EngineSound() override;

  int currentGear = 1;  // 1 forward, -1 reverse
  float rpm = 800;
  Ref<audio::AudioSource> source;  // optional; its pitch and volume follow rpm

  float idleRpm = 800;
  float maxRpm = 6500;
  float idlePitch = 0.8f;
  float maxPitch = 2.0f;

  // Recomputes gear, rpm and pitch from the vehicle's speed and throttle. Called by the physics world
  // after each step; callable directly.
  void Refresh(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<VehicleBody> vehicle_;
  int hookId_ = 0;
};

}  // namespace platform::vehicle
