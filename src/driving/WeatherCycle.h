#pragma once
// WeatherCycle: the city's weather timer. It starts dry; after a dry spell of a random length the
// rain starts (RainController.rainStart), after a wet spell it stops (rainStop), and so on, the spells
// drawn from the engine's random generator so a seeded run repeats. Game time: a paused game keeps
// its weather. Depends on core and RainController.

#include "driving/RainController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace driving {

class WeatherCycle : public platform::Behaviour {
 public:
  platform::Ref<RainController> rain;
  float dryMinSeconds = 90.0f, dryMaxSeconds = 200.0f;
  float wetMinSeconds = 40.0f, wetMaxSeconds = 90.0f;

  // Seconds of game time until the weather next changes.
  float secondsToChange() const { return left_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float Draw(float min, float max);
  float left_ = 0.0f;
};

}  // namespace driving
