/*
 * Counts a single timer down and, when it runs out, flips the rain and redraws the timer from the
 * range of the new state.
 */
#include "driving/WeatherCycle.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace driving {

// A max below min is raised to min, so the range is never reversed.
float WeatherCycle::Draw(float min, float max) { return random().Range(min, std::max(min, max)); }

void WeatherCycle::Start() { left_ = Draw(dryMinSeconds, dryMaxSeconds); }

void WeatherCycle::Update() {
  if (!rain) return;
  left_ -= time().deltaTime();
  if (left_ > 0.0f) return;
  if (rain->rain) {
    rain->rainStop();
    left_ = Draw(dryMinSeconds, dryMaxSeconds);
  } else {
    rain->rainStart();
    left_ = Draw(wetMinSeconds, wetMaxSeconds);
  }
}

}  // namespace driving
