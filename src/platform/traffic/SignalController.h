#pragma once
// SignalController: the signals of one junction. Its approaches are in two groups that take turns:
// group A green, amber, then all red; group B green, amber, then all red; and round again. The cycle
// runs on game time (it stops while the game is paused) from `offset` seconds in, so junctions built
// with different offsets do not all switch together.
// Depends on core (Behaviour) and TrafficLight.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/traffic/TrafficLight.h"

namespace platform::traffic {

class SignalController : public Behaviour {
 public:
  std::vector<Ref<TrafficLight>> groupA;
  std::vector<Ref<TrafficLight>> groupB;
  float greenSeconds = 12.0f;
  float amberSeconds = 3.0f;
  float allRedSeconds = 1.0f;
  float offset = 0.0f;  // seconds into the cycle at the start

  float cycleSeconds() const { return 2.0f * (greenSeconds + amberSeconds + allRedSeconds); }
  // The phases of the two groups at `seconds` into the cycle (any value; it wraps).
  SignalPhase PhaseA(float seconds) const;
  SignalPhase PhaseB(float seconds) const;
  // Seconds into the cycle now; setting it shows the phases of that moment at once.
  float clock() const { return clock_; }
  void SetClock(float seconds);

 protected:
  void Start() override;
  void Update() override;

 private:
  SignalPhase PhaseOfFirstHalf(float seconds) const;
  void Show();
  float clock_ = 0.0f;
};

}  // namespace platform::traffic
