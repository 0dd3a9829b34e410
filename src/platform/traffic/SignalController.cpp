/*
 * Derives both groups' phases from one clock. Start, SetClock and Update wrap that clock into the
 * cycle, then Show hands the phases to the lights.
 */
#include "platform/traffic/SignalController.h"

#include <cmath>

#include "platform/core/Time.h"

namespace platform::traffic {

// With the defaults green lasts until 12 s, amber until 15 s, and the rest of the 16 s half is
// red.
SignalPhase SignalController::PhaseOfFirstHalf(float t) const {
  if (t < greenSeconds) return SignalPhase::Green;
  if (t < greenSeconds + amberSeconds) return SignalPhase::Amber;
  return SignalPhase::Red;
}

SignalPhase SignalController::PhaseA(float seconds) const {
  const float cycle = cycleSeconds();
  if (cycle <= 0.0f) return SignalPhase::Red;
  // Floor wraps negative times too: in a 32 s cycle, -4 becomes 28.
  const float t = seconds - cycle * std::floor(seconds / cycle);
  return t < 0.5f * cycle ? PhaseOfFirstHalf(t) : SignalPhase::Red;
}

SignalPhase SignalController::PhaseB(float seconds) const {
  const float cycle = cycleSeconds();
  if (cycle <= 0.0f) return SignalPhase::Red;
  // B is A's pattern shifted by half a cycle: at 20 s of 32, B looks up 36, wrapped to 4, and is
  // green while A is red.
  return PhaseA(seconds + 0.5f * cycle);
}

void SignalController::Start() {
  const float cycle = cycleSeconds();
  clock_ = cycle > 0.0f ? offset - cycle * std::floor(offset / cycle) : 0.0f;
  Show();
}

void SignalController::SetClock(float seconds) {
  const float cycle = cycleSeconds();
  clock_ = cycle > 0.0f ? seconds - cycle * std::floor(seconds / cycle) : 0.0f;
  Show();
}

void SignalController::Update() {
  const float cycle = cycleSeconds();
  clock_ += time().deltaTime();
  if (cycle > 0.0f && clock_ >= cycle) clock_ -= cycle * std::floor(clock_ / cycle);
  Show();
}

void SignalController::Show() {
  const SignalPhase a = PhaseA(clock_), b = PhaseB(clock_);
  for (const Ref<TrafficLight>& light : groupA)
    if (TrafficLight* l = light.get()) l->SetPhase(a);
  for (const Ref<TrafficLight>& light : groupB)
    if (TrafficLight* l = light.get()) l->SetPhase(b);
}

}  // namespace platform::traffic
