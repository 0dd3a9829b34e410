/*
 * Rounds a step's five inputs to 16 bits and back, and ranks replay headers.
 */
#include "replay/Replay.h"

namespace replay {

ReplayStep QuantiseInputs(const platform::vehicle::VehicleInputs& in) {
  ReplayStep s;
  s.throttle = Quantise(in.throttle);
  s.brake = Quantise(in.brake);
  s.handbrake = Quantise(in.handbrake);
  s.steering = Quantise(in.steering);
  s.creep = Quantise(in.creep);
  return s;
}

platform::vehicle::VehicleInputs InputsOf(const ReplayStep& s) {
  return {Dequantise(s.throttle), Dequantise(s.brake), Dequantise(s.handbrake), Dequantise(s.steering),
          Dequantise(s.creep)};
}

// Headers equal in hits, seconds and date give false both ways round, so this can serve as a sort
// comparator.
bool Better(const ReplayHeader& a, const ReplayHeader& b) {
  if (a.hits != b.hits) return a.hits < b.hits;
  if (a.seconds != b.seconds) return a.seconds < b.seconds;
  return a.date < b.date;
}

}  // namespace replay
