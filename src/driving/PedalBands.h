#pragma once
// The six steps a slider pedal (0 at rest, 1000 fully pressed) goes through on its way to a
// VehicleBody input. Each step is open at both ends except the last, which holds 1000; a value on a
// step's edge (200, 400, 600, 800, 900), below 0 or above 1000 matches no step, and the input keeps
// what it had. Shared by the gas and brake sliders. No dependencies.

#include <optional>

namespace driving {

inline constexpr float kPedalSliderMax = 1000.0f;

// The input (0..1) for a slider pedal at `v`, or none when `v` is on an edge or out of range.
inline std::optional<float> PedalBand(float v) {
  if (v == 0.0f) return 0.0f;
  if (v > 0.0f && v < 200.0f) return 0.1f;
  if (v > 200.0f && v < 400.0f) return 0.2f;
  if (v > 400.0f && v < 600.0f) return 0.3f;
  if (v > 600.0f && v < 800.0f) return 0.6f;
  if (v > 800.0f && v < 900.0f) return 0.9f;
  if (v > 900.0f && v <= kPedalSliderMax) return 1.0f;
  return std::nullopt;
}

}  // namespace driving
