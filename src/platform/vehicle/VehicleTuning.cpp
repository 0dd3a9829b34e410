// Handling tuning from a car's published figures. The numbers below are the tuning; each block
// says which real quantity it stands for and why the game departs from it.

#include "platform/vehicle/VehicleTuning.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace platform::vehicle {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;
constexpr float kWattsPerHp = 745.7f;

// Drivetrain: a typical overall first-gear ratio (gearbox × final drive) and the share of engine
// output that reaches the road.
constexpr float kFirstGearOverallRatio = 13.0f;
constexpr float kDrivelineEfficiency = 0.85f;
// Grip of performance tyres on dry asphalt; the driven axle carries this share of the car's weight
// while pulling away (front drive loses some to weight transfer, rear drive gains some).
constexpr float kTyreGrip = 1.15f;
constexpr float kFrontDriveWeightShare = 0.58f;
constexpr float kRearDriveWeightShare = 0.62f;
// The real cars' acceleration is averaged from standstill to this speed.
constexpr float kReferenceSpeedMs = 100.0f / 3.6f;

// The game's drive acceleration: the square root of the real car's acceleration relative to a
// mid-range car, so the spread is kept in order but compressed. A real 0–100 km/h time of ~5 s
// (5.5 m/s²) pulls away at 3.5 m/s² in the game: 0–15 km/h in about 1.2 s, quick enough to be
// responsive, slow enough to stop on a bay line. The clamp keeps odd figures drivable.
constexpr float kGameAccelerationAtReference = 3.5f;
constexpr float kReferenceRealAcceleration = 5.5f;
constexpr float kMinGameAcceleration = 1.8f;
constexpr float kMaxGameAcceleration = 5.5f;

// Braking: about 0.9 g of deceleration for every car; the handbrake locks the rear wheels with
// about half of that.
constexpr float kBrakeDecelerationG = 0.9f;
constexpr float kHandbrakeShareOfBrake = 0.5f;

// Kerb-to-kerb turning circle by geometry: about 10.1 m for a city car's 2.3 m wheelbase, growing to
// about 11.8 m for a 3.2 m van; the lock angle is solved from it. Driven, the tyres' slip widens the
// circle by 0.3-0.6 m (more for heavy, long cars), which lands every car between 10 and 12.5 m.
constexpr float kShortWheelbaseM = 2.3f, kShortTurningCircleM = 10.1f;
constexpr float kLongWheelbaseM = 3.2f, kLongTurningCircleM = 11.8f;
constexpr float kMinLockDeg = 20.0f, kMaxLockDeg = 45.0f;

// Suspension: a natural frequency of about 1.5 Hz (comfortable, stays composed over kerbs) with
// ~30 % of critical damping; the stiffness the physics wants is per kilogram of car.
// Suspension: the ray-cast vehicle's stiffness is per kilogram of car on each wheel, so a wheel's
// spring rate grows with the mass and a natural frequency fixes it: stiffness = (2π f)² / 4. Light
// cars ride at about 1.65 Hz (taut), the heaviest at about 1.35 Hz (softer, as big SUVs are).
// Damping is generous so a car settles at once after a kerb instead of bouncing on the bay.
constexpr float kLightCarFrequencyHz = 1.65f, kLightCarMassKg = 1100.0f;
constexpr float kHeavyCarFrequencyHz = 1.35f, kHeavyCarMassKg = 2500.0f;
constexpr float kDampingRatioCompression = 0.35f;
constexpr float kDampingRatioRelaxation = 0.45f;
constexpr float kSuspensionRestLengthM = 0.3f;
constexpr float kSuspensionTravelCm = 20.0f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

struct Limits {
  const char* name;
  float CarFigures::*field;
  float low, high;
};

// Plausible ranges for a road car; anything outside is treated as a typo in the content table.
constexpr Limits kLimits[] = {
    {"mass", &CarFigures::massKg, 500.0f, 4000.0f},
    {"length", &CarFigures::lengthM, 2.5f, 6.5f},
    {"width", &CarFigures::widthM, 1.4f, 2.6f},
    {"height", &CarFigures::heightM, 1.0f, 2.5f},
    {"wheelbase", &CarFigures::wheelbaseM, 1.8f, 4.0f},
    {"track", &CarFigures::trackM, 1.1f, 2.2f},
    {"power", &CarFigures::powerHp, 40.0f, 2000.0f},
    {"torque", &CarFigures::torqueNm, 60.0f, 2500.0f},
    {"top speed", &CarFigures::topSpeedKmh, 80.0f, 450.0f},
};

float WheelRadiusFor(const CarFigures& f) {
  // Taller cars sit on taller wheels: 0.32 m for a low sports car up to 0.38 m for a van.
  return std::clamp(0.32f + 0.1f * (f.heightM - 1.2f), 0.32f, 0.38f);
}

float DrivenWeightShare(Drive drive) {
  switch (drive) {
    case Drive::Front: return kFrontDriveWeightShare;
    case Drive::Rear: return kRearDriveWeightShare;
    case Drive::All: return 1.0f;
  }
  return kFrontDriveWeightShare;
}

// Average acceleration 0..kReferenceSpeedMs with the force limited by the first-gear torque and
// the grip of the driven wheels, and above that by the power: F(v) = min(F0, P·η / v).
float RealAcceleration(const CarFigures& f, float wheelRadius) {
  const float torqueForce = f.torqueNm * kFirstGearOverallRatio * kDrivelineEfficiency / wheelRadius;
  const float gripForce = kTyreGrip * f.massKg * kGravity * DrivenWeightShare(f.drive);
  const float lowSpeedForce = std::min(torqueForce, gripForce);
  const float wheelPower = f.powerHp * kWattsPerHp * kDrivelineEfficiency;
  const float crossover = std::min(wheelPower / lowSpeedForce, kReferenceSpeedMs);
  // t = m·∫dv/F: v_c / F0 below the crossover, ∫v/(P·η) dv above it.
  const float seconds =
      f.massKg * (crossover / lowSpeedForce +
                  (kReferenceSpeedMs * kReferenceSpeedMs - crossover * crossover) / (2.0f * wheelPower));
  return kReferenceSpeedMs / seconds;
}

float SuspensionStiffness(float massKg) {
  const float t = Clamp01((massKg - kLightCarMassKg) / (kHeavyCarMassKg - kLightCarMassKg));
  const float hz = kLightCarFrequencyHz + t * (kHeavyCarFrequencyHz - kLightCarFrequencyHz);
  const float omega = 2.0f * kPi * hz;
  return omega * omega / 4.0f;
}

// How far the springs compress under the car's own weight: each wheel carries a quarter of it.
float StaticSagM(float massKg) { return kGravity / (4.0f * SuspensionStiffness(massKg)); }

float TargetTurningCircle(float wheelbase) {
  const float t = Clamp01((wheelbase - kShortWheelbaseM) / (kLongWheelbaseM - kShortWheelbaseM));
  return kShortTurningCircleM + t * (kLongTurningCircleM - kShortTurningCircleM);
}

// Inverse of TurningCircleM: the mean lock that puts the outer front wheel on a circle of
// `diameter`.
float LockForTurningCircle(float wheelbase, float track, float diameter) {
  const float outer = diameter / 2.0f;
  const float rearAxleToOuter = std::sqrt(std::max(outer * outer - wheelbase * wheelbase, 1e-4f));
  const float centreRadius = std::max(rearAxleToOuter - track / 2.0f, 0.1f);
  return std::atan(wheelbase / centreRadius) * 180.0f / kPi;
}

}  // namespace

CheckedFigures CheckFigures(const CarFigures& figures) {
  static const CarFigures kDefaults{};
  CheckedFigures out{figures, {}};
  for (const Limits& l : kLimits) {
    float& v = out.figures.*(l.field);
    if (std::isfinite(v) && v >= l.low && v <= l.high) continue;
    const float fallback = kDefaults.*(l.field);
    out.problems.push_back(
        fmt::format("car figures: {} {} is outside {}..{}; using {}", l.name, v, l.low, l.high, fallback));
    v = fallback;
  }
  // The replacements stay inside the ranges above, so checking the result again finds nothing.
  CarFigures& f = out.figures;
  if (f.wheelbaseM >= f.lengthM) {
    const float wheelbase = std::clamp(0.6f * f.lengthM, 1.8f, 4.0f);
    out.problems.push_back(fmt::format("car figures: wheelbase {} m is not shorter than the length {} m; using {}",
                                       f.wheelbaseM, f.lengthM, wheelbase));
    f.wheelbaseM = wheelbase;
  }
  if (f.trackM > f.widthM) {
    const float track = std::clamp(0.85f * f.widthM, 1.1f, 2.2f);
    out.problems.push_back(
        fmt::format("car figures: track {} m is wider than the car ({} m); using {}", f.trackM, f.widthM, track));
    f.trackM = track;
  }
  if (f.drive != Drive::Front && f.drive != Drive::Rear && f.drive != Drive::All) {
    out.problems.push_back("car figures: unknown drive; using front-wheel drive");
    f.drive = Drive::Front;
  }
  return out;
}

float TurningCircleM(float wheelbaseM, float trackM, float lockDeg) {
  const float lock = lockDeg * kPi / 180.0f;
  const float centreRadius = wheelbaseM / std::tan(lock);
  const float outer = std::hypot(centreRadius + trackM / 2.0f, wheelbaseM);
  return 2.0f * outer;
}

HandlingFigures HandlingFor(const CarFigures& input) {
  const CarFigures f = CheckFigures(input).figures;
  HandlingFigures h;
  h.wheelRadiusM = WheelRadiusFor(f);
  h.realAccelerationMs2 = RealAcceleration(f, h.wheelRadiusM);
  const float game = kGameAccelerationAtReference * std::sqrt(h.realAccelerationMs2 / kReferenceRealAcceleration);
  h.driveAccelerationMs2 = std::clamp(game, kMinGameAcceleration, kMaxGameAcceleration);
  h.driveForceN = h.driveAccelerationMs2 * f.massKg;
  h.brakeForceN = kBrakeDecelerationG * kGravity * f.massKg;
  const float lock = LockForTurningCircle(f.wheelbaseM, f.trackM, TargetTurningCircle(f.wheelbaseM));
  h.steeringLockDeg = std::clamp(lock, kMinLockDeg, kMaxLockDeg);
  h.turningCircleM = TurningCircleM(f.wheelbaseM, f.trackM, h.steeringLockDeg);
  return h;
}

VehicleParams TuningFor(const CarFigures& input) {
  const CarFigures f = CheckFigures(input).figures;
  const HandlingFigures h = HandlingFor(f);
  VehicleParams p;
  p.massKg = f.massKg;
  // Well below a real car's ~0.55 m: a parking game should not roll a car over on a kerb.
  p.centreOfMassLS = {0.0f, std::clamp(0.22f * f.heightM + 0.05f, 0.25f, 0.5f), 0.0f};
  p.maxDriveForceN = h.driveForceN;
  p.maxBrakeForceN = h.brakeForceN;
  p.handbrakeForceN = kHandbrakeShareOfBrake * h.brakeForceN;
  p.maxSteerDegrees = h.steeringLockDeg;
  p.topSpeedKmh = f.topSpeedKmh;
  p.suspensionRestLength = kSuspensionRestLengthM;
  p.suspensionStiffness = SuspensionStiffness(f.massKg);
  // The ray-cast vehicle's damping rule: coefficient = ratio × 2·√stiffness.
  const float criticalScale = 2.0f * std::sqrt(p.suspensionStiffness);
  p.dampingCompression = kDampingRatioCompression * criticalScale;
  p.dampingRelaxation = kDampingRatioRelaxation * criticalScale;
  p.maxSuspensionTravelCm = kSuspensionTravelCm;
  return p;
}

std::array<glm::vec3, 4> WheelLayout(const CarFigures& input, float wheelRadius) {
  const CarFigures f = CheckFigures(input).figures;
  const float r = (std::isfinite(wheelRadius) && wheelRadius > 0.0f) ? wheelRadius : WheelRadiusFor(f);
  // The suspension top sits a rest length minus the static sag above the wheel centre, so the car
  // settles with its origin on the ground.
  const float y = r + kSuspensionRestLengthM - StaticSagM(f.massKg);
  const float x = f.trackM / 2.0f;
  const float z = f.wheelbaseM / 2.0f;
  return {glm::vec3{-x, y, z}, glm::vec3{x, y, z}, glm::vec3{-x, y, -z}, glm::vec3{x, y, -z}};
}

std::vector<WheelDef> WheelsFor(const CarFigures& input, float wheelRadius) {
  const CarFigures f = CheckFigures(input).figures;
  const float r = (std::isfinite(wheelRadius) && wheelRadius > 0.0f) ? wheelRadius : WheelRadiusFor(f);
  const std::array<glm::vec3, 4> points = WheelLayout(f, r);
  std::vector<WheelDef> wheels(4);
  for (int i = 0; i < 4; ++i) {
    WheelDef& w = wheels[static_cast<std::size_t>(i)];
    w.connectionLS = points[static_cast<std::size_t>(i)];
    w.radius = r;
    w.front = i == kFrontLeft || i == kFrontRight;
    w.steered = w.front;
    w.driven = f.drive == Drive::All || (f.drive == Drive::Front) == w.front;
  }
  return wheels;
}

std::optional<float> ParseCatalogueFigure(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end == text.data() || !std::isfinite(value) || value <= 0.0f) return std::nullopt;
  return value;
}

}  // namespace platform::vehicle
