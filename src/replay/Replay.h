#pragma once
// Replay: one recorded drive as the game keeps it — what it was (scene, car, dress, bay, result) and,
// per fixed physics step, the inputs that reached the car, rounded to 16 bits, with full snapshots of
// the car's simulated state at some steps (the first step always has one). Playing the steps from a
// snapshot re-simulates the car exactly. Depends on the vehicle's input and state types.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vehicle/VehicleBody.h"

namespace replay {

// The physics step a replay is recorded in, seconds.
inline constexpr float kStepSeconds = 1.0f / 60.0f;
// The longest a kept replay plays: 60 s of steps.
inline constexpr int kMaxSteps = 60 * 60;

struct ReplayHeader {
  std::string scene;
  int car = 0;    // catalogue index
  int paint = 0;  // colour index
  int rims = 0;   // rim set index
  std::string plate;
  int place = -1;  // the bay's place index (-1: none)
  std::uint64_t seed = 0;
  int hits = 0;
  float seconds = 0;      // how long the park took
  std::int64_t date = 0;  // seconds since 1970, UTC
  std::string gameVersion;
};

// One step's inputs, each a signed 16-bit fraction of its full range, and what the car showed.
struct ReplayStep {
  std::int16_t throttle = 0, brake = 0, handbrake = 0, steering = 0, creep = 0;
  // Bit 0: low beam on; bits 1-2: the gear letter (0 P, 1 R, 2 D, 3 N).
  std::uint8_t shown = 0;

  bool operator==(const ReplayStep&) const = default;
};

struct ReplayKeyframe {
  int step = 0;  // the snapshot is put in place before this step's inputs
  platform::vehicle::VehicleState state;
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayStep> steps;
  std::vector<ReplayKeyframe> keyframes;  // ascending steps, the first at step 0

  float playSeconds() const { return static_cast<float>(steps.size()) * kStepSeconds; }
};

inline std::int16_t Quantise(float v) {
  const float c = v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
  const float scaled = c * 32767.0f;
  return static_cast<std::int16_t>(scaled < 0 ? scaled - 0.5f : scaled + 0.5f);
}
inline float Dequantise(std::int16_t q) { return static_cast<float>(q) / 32767.0f; }

ReplayStep QuantiseInputs(const platform::vehicle::VehicleInputs& in);
platform::vehicle::VehicleInputs InputsOf(const ReplayStep& step);

// Ranking of kept replays: fewer hits first, then the quicker park, then the older one.
bool Better(const ReplayHeader& a, const ReplayHeader& b);

}  // namespace replay
