#pragma once
// Handling tuning: turns a car's published figures (mass, size, power, torque, drive) into the
// physics parameters of its VehicleBody. Pure functions, no engine state, so the content tables and
// the tests can call them directly.
//
// The aim is arcade-fair, not a simulator: every car pulls away at parking speeds within a second
// or two, but the order of the real cars is kept (a Huracán leaves a Q7 behind, a Q7 a Vito).
//
// Coordinates: car local space, x right, y up, z forward, origin on the ground under the centre
// of the car's footprint.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/vehicle/VehicleBody.h"

namespace platform::vehicle {

enum class Drive { Front, Rear, All };

// A car's published figures. Lengths in metres, mass in kilograms (kerb weight).
struct CarFigures {
  float massKg = 1500.0f;
  float lengthM = 4.5f;
  float widthM = 1.85f;
  float heightM = 1.45f;
  float wheelbaseM = 2.7f;
  float trackM = 1.6f;
  float powerHp = 200.0f;
  float torqueNm = 350.0f;
  Drive drive = Drive::Front;
  float topSpeedKmh = 220.0f;
};

// Wheel order of WheelLayout and of the VehicleBody's wheels.
enum WheelIndex { kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3 };

// What TuningFor works out besides the VehicleBody parameters; the tests and the tuning notes read
// these to compare cars.
struct HandlingFigures {
  float wheelRadiusM = 0.0f;
  // Full drive force at the road (newtons) and the acceleration it gives the bare car.
  float driveForceN = 0.0f;
  float driveAccelerationMs2 = 0.0f;
  // The real car's average acceleration 0–100 km/h from its torque, traction and power limits;
  // the game's drive force is derived from it.
  float realAccelerationMs2 = 0.0f;
  float brakeForceN = 0.0f;
  // Mean front-wheel angle at full lock, degrees.
  float steeringLockDeg = 0.0f;
  // Kerb-to-kerb turning circle at full lock (diameter of the outer front wheel's path), metres.
  float turningCircleM = 0.0f;
};

// The figures with every unusable value (non-finite, zero, negative, implausible) replaced by a
// default, and one readable line per replacement. TuningFor uses the cleaned figures; callers log
// the lines.
struct CheckedFigures {
  CarFigures figures;
  std::vector<std::string> problems;
};
CheckedFigures CheckFigures(const CarFigures& figures);

// The VehicleBody parameters for a car. Bad figures are replaced as CheckFigures describes.
VehicleParams TuningFor(const CarFigures& figures);
HandlingFigures HandlingFor(const CarFigures& figures);

// The four wheel connection points (FL, FR, RL, RR; suspension tops, as WheelDef::connectionLS) in
// car local space: the axles half a wheelbase either side of the centre, half a track out, and high
// enough that a tyre of `wheelRadius` on its loaded spring stands on the ground at y = 0. A
// non-positive radius uses the tuning's own wheel size.
std::array<glm::vec3, 4> WheelLayout(const CarFigures& figures, float wheelRadius);
// The four WheelDefs of the layout above, with the front pair steered and the driven axle(s) from
// the drive. The visuals are left empty for the car model to fill.
std::vector<WheelDef> WheelsFor(const CarFigures& figures, float wheelRadius);

// Kerb-to-kerb turning circle (metres) of a car with this wheelbase and track at a mean front-wheel
// angle of `lockDeg`: the outer front wheel runs round the point on the rear axle line, at
// sqrt((L / tan δ + t / 2)² + L²).
float TurningCircleM(float wheelbaseM, float trackM, float lockDeg);

// The power and torque texts of the car catalogue ("180", "250 Nm"); nullopt for "N/A" or anything
// that is not a positive number.
std::optional<float> ParseCatalogueFigure(std::string_view text);

}  // namespace platform::vehicle
