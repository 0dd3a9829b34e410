#pragma once
// The real figures of the 26 drivable cars (catalogue index order) from which their models and their
// driving tune are generated: outer dimensions, axle layout, mass and engine, a few shape measures
// that make each model recognisable, and the object names the game's behaviours look up on a car.
// Lengths in metres, mass in kg, power in hp, torque in Nm, speed in km/h. Depends on glm and the family sizes.

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <string_view>

#include "state/Families.h"

namespace content::cars {

// One model for every car of the catalogue.
inline constexpr int kCarModelCount = state::kCarCount;

enum class BodyStyle { Hatchback, Sedan, Coupe, Suv, Van, Muscle, Supercar, Estate };
enum class DriveLayout { Front, Rear, All };

// Wheel slots in the order every per-wheel list of the game uses: front-left first.
enum class WheelSlot { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };
inline constexpr int kWheelCount = 4;

struct CarSpec {
  int index;                  // car index, 1..26
  std::string_view bodyName;  // painted body object
  std::string_view interiorName;
  std::string_view wheelStem;  // wheel objects are wheelStem + "FL" / "FR" / "RL" / "RR"
  BodyStyle style;
  DriveLayout drive;

  float length, width, height;
  float wheelbase, track;
  float groundClearance;
  float wheelRadius;
  float massKg;
  float powerHp, torqueNm, topSpeedKmh;

  // Side-profile stations, measured from the front bumper backwards.
  float frontOverhang;  // front bumper to front axle
  float bonnetLength;   // front bumper to the foot of the windscreen
  float screenRun;      // horizontal run of the windscreen (longer = more raked)
  float roofEnd;        // front bumper to the top of the rear window
  float rearRun;        // horizontal run of the rear window / tailgate glass
  float roofTaper;      // roof width over body width seen from the front

  // Cars with amber corner strips in the headlamps ("LeftBlinkerFRONT", "RightBlinkerFRONT") that
  // light with the headlights.
  bool headlampStrips;
};

// The row of `carIndex`, or null outside 1..26.
const CarSpec* FindCarSpec(int carIndex);

// Derived measures used by the model and by the driving set-up.
float RearOverhang(const CarSpec& spec);
float TyreWidth(const CarSpec& spec);
std::string WheelName(const CarSpec& spec, WheelSlot slot);
// Centre of a wheel in the car's local space (origin at the ground under the middle of the car, +z
// forward, +x right).
glm::vec3 WheelCentreLS(const CarSpec& spec, WheelSlot slot);

}  // namespace content::cars
