// VehicleTuning: the handling every catalogue car gets from its figures — turning circles a driver
// can park with, acceleration in the real cars' order, stable brakes — and what bad figures do.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "content/cars/CarSpecs.h"
#include "content/cars/DriveKit.h"
#include "platform/vehicle/VehicleTuning.h"
#include "state/CarCatalogue.h"

namespace {

using namespace platform::vehicle;

constexpr int kAbarth = 1, kQ7 = 5, kModelX = 13, kVito = 15, kHuracan = 19, kModelS = 24;

// The real figures of a catalogue car, as its model is tuned from them.
CarFigures Car(int index) {
  const content::cars::CarSpec* spec = content::cars::FindCarSpec(index);
  EXPECT_NE(spec, nullptr) << index;
  return spec != nullptr ? content::cars::FiguresOf(*spec) : CarFigures{};
}

float Acceleration(const CarFigures& f) { return TuningFor(f).maxDriveForceN / f.massKg; }

TEST(VehicleTuningTest, TurningCircleFollowsTheOuterFrontWheel) {
  // L = 2.7, t = 1.6, 35°: the rear-axle centre turns on 2.7 / tan 35° = 3.856 m, the outer front
  // wheel on hypot(3.856 + 0.8, 2.7) = 5.382 m.
  EXPECT_NEAR(TurningCircleM(2.7f, 1.6f, 35.0f), 10.764f, 0.01f);
  EXPECT_GT(TurningCircleM(2.7f, 1.6f, 30.0f), TurningCircleM(2.7f, 1.6f, 35.0f)) << "less lock, wider circle";
}

TEST(VehicleTuningTest, EveryCatalogueCarTurnsInAParkableCircle) {
  for (int i = 1; i <= state::kCarCount; ++i) {
    SCOPED_TRACE(i);
    const CarFigures f = Car(i);
    const VehicleParams p = TuningFor(f);
    const float circle = TurningCircleM(f.wheelbaseM, f.trackM, p.maxSteerDegrees);
    EXPECT_GE(circle, 10.0f);
    EXPECT_LE(circle, 12.5f);
    EXPECT_NEAR(HandlingFor(f).turningCircleM, circle, 1e-3f);
  }
  // Longer cars need more room.
  EXPECT_LT(HandlingFor(Car(kAbarth)).turningCircleM, HandlingFor(Car(kVito)).turningCircleM);
}

TEST(VehicleTuningTest, AccelerationKeepsTheRealCarsOrderAtParkingPace) {
  EXPECT_GT(Acceleration(Car(kHuracan)), Acceleration(Car(kQ7)));
  EXPECT_GT(Acceleration(Car(kQ7)), Acceleration(Car(kVito)));

  // The same car loaded with half its weight again pulls away more slowly; more torque and power
  // never make it slower.
  CarFigures heavy = Car(kAbarth);
  heavy.massKg *= 1.5f;
  EXPECT_LT(Acceleration(heavy), Acceleration(Car(kAbarth)));
  CarFigures stronger = Car(kVito);
  stronger.powerHp *= 2, stronger.torqueNm *= 2;
  EXPECT_GT(Acceleration(stronger), Acceleration(Car(kVito)));

  // Every car reaches 15 km/h in roughly a second: quick, but slow enough to stop on a bay line.
  for (int i = 1; i <= state::kCarCount; ++i) {
    SCOPED_TRACE(i);
    const float seconds = (15.0f / 3.6f) / Acceleration(Car(i));
    EXPECT_GT(seconds, 0.6f);
    EXPECT_LT(seconds, 2.0f);
  }
}

TEST(VehicleTuningTest, BrakesSuspensionAndBalanceSuitEveryCar) {
  for (int i = 1; i <= state::kCarCount; ++i) {
    SCOPED_TRACE(i);
    const CarFigures f = Car(i);
    const VehicleParams p = TuningFor(f);
    EXPECT_FLOAT_EQ(p.massKg, f.massKg);
    EXPECT_NEAR(p.maxBrakeForceN / f.massKg, 0.9f * 9.81f, 0.1f);
    EXPECT_GT(p.handbrakeForceN, 0.0f);
    EXPECT_LT(p.handbrakeForceN, p.maxBrakeForceN);
    EXPECT_LT(p.centreOfMassLS.y, 0.4f * f.heightM) << "a low centre of mass keeps the car on its wheels";
    EXPECT_GT(p.dampingRelaxation, 0.0f);
    EXPECT_GT(p.dampingCompression, 0.0f);
    EXPECT_FLOAT_EQ(p.topSpeedKmh, f.topSpeedKmh);
  }
  // The heaviest car rides softer per kilogram than the lightest.
  EXPECT_LT(TuningFor(Car(kModelX)).suspensionStiffness, TuningFor(Car(kAbarth)).suspensionStiffness);
}

TEST(VehicleTuningTest, CarFiguresMatchTheCatalogue) {
  for (const state::CarEntry& entry : state::AllCars()) {
    SCOPED_TRACE(std::string(entry.modelName));
    const CarFigures f = Car(entry.index);
    EXPECT_TRUE(CheckFigures(f).problems.empty());
    const std::optional<float> hp = ParseCatalogueFigure(entry.powerText);
    const std::optional<float> nm = ParseCatalogueFigure(entry.torqueText);
    if (entry.index == kModelX || entry.index == kModelS) {
      // The catalogue shows "N/A" for the electric cars; their models carry dual-motor figures.
      EXPECT_FALSE(hp.has_value());
      EXPECT_FALSE(nm.has_value());
      EXPECT_EQ(f.drive, Drive::All);
      EXPECT_GT(f.powerHp, 0.0f);
    } else {
      ASSERT_TRUE(hp && nm);
      EXPECT_FLOAT_EQ(f.powerHp, *hp);
      EXPECT_FLOAT_EQ(f.torqueNm, *nm);
    }
  }
}

TEST(VehicleTuningTest, CatalogueFiguresParse) {
  struct Case {
    std::string text;
    std::optional<float> value;
  };
  const std::vector<Case> cases = {
      {"180", 180.0f},    {"250 Nm", 250.0f},   {" 600 Nm", 600.0f}, {"N/A", std::nullopt},
      {"", std::nullopt}, {"-5", std::nullopt}, {"0", std::nullopt}, {"Nm 250", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseCatalogueFigure(c.text), c.value);
  }
}

TEST(VehicleTuningTest, BadFiguresAreReportedAndReplaced) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string name;
    CarFigures figures;
    std::string problem;  // fragment of the reported line
  };
  auto with = [](auto CarFigures::*field, auto value) {
    CarFigures f = Car(kQ7);
    f.*field = value;
    return f;
  };
  const std::vector<Case> cases = {
      {"missing mass", with(&CarFigures::massKg, nan), "mass"},
      {"zero wheelbase", with(&CarFigures::wheelbaseM, 0.0f), "wheelbase"},
      {"negative power", with(&CarFigures::powerHp, -300.0f), "power"},
      {"torque in the wrong unit", with(&CarFigures::torqueNm, 600000.0f), "torque"},
      {"wheelbase longer than the car", with(&CarFigures::lengthM, 2.9f), "not shorter than the length"},
      {"track wider than the car", with(&CarFigures::trackM, 2.1f), "wider than the car"},
      {"unknown drive", with(&CarFigures::drive, static_cast<Drive>(7)), "unknown drive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CheckedFigures checked = CheckFigures(c.figures);
    ASSERT_EQ(checked.problems.size(), 1u);
    EXPECT_NE(checked.problems[0].find(c.problem), std::string::npos) << checked.problems[0];
    EXPECT_TRUE(CheckFigures(checked.figures).problems.empty()) << "the replacement is usable";

    const VehicleParams p = TuningFor(c.figures);
    for (float v : {p.massKg, p.maxDriveForceN, p.maxBrakeForceN, p.maxSteerDegrees, p.suspensionStiffness}) {
      EXPECT_TRUE(std::isfinite(v) && v > 0.0f);
    }
    const float circle = TurningCircleM(checked.figures.wheelbaseM, checked.figures.trackM, p.maxSteerDegrees);
    EXPECT_GE(circle, 10.0f);
    EXPECT_LE(circle, 12.5f);
  }
}

TEST(VehicleTuningTest, WheelsSitAtTheCornersAndDriveTheRightAxle) {
  const CarFigures f = Car(kQ7);
  const auto points = WheelLayout(f, 0.36f);
  EXPECT_LT(points[kFrontLeft].x, 0.0f);
  EXPECT_GT(points[kFrontRight].x, 0.0f);
  EXPECT_GT(points[kFrontLeft].z, 0.0f);
  EXPECT_LT(points[kRearLeft].z, 0.0f);
  EXPECT_NEAR(points[kFrontRight].x - points[kFrontLeft].x, f.trackM, 1e-5f);
  EXPECT_NEAR(points[kFrontLeft].z - points[kRearLeft].z, f.wheelbaseM, 1e-5f);
  const VehicleParams p = TuningFor(f);
  for (const auto& pt : points) {
    // The suspension top sits above the wheel centre, within one spring length of it.
    EXPECT_GT(pt.y, 0.36f);
    EXPECT_LT(pt.y, 0.36f + p.suspensionRestLength);
  }
  EXPECT_GT(WheelLayout(f, -1.0f)[kFrontLeft].y, 0.0f) << "a bad radius falls back to the tuning's own";

  struct Case {
    Drive drive;
    bool frontDriven, rearDriven;
  };
  for (const Case c : {Case{Drive::Front, true, false}, Case{Drive::Rear, false, true}, Case{Drive::All, true, true}}) {
    CarFigures g = f;
    g.drive = c.drive;
    const std::vector<WheelDef> wheels = WheelsFor(g, 0.36f);
    ASSERT_EQ(wheels.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const WheelDef& w = wheels[static_cast<std::size_t>(i)];
      const bool front = i == kFrontLeft || i == kFrontRight;
      EXPECT_EQ(w.front, front);
      EXPECT_EQ(w.steered, front);
      EXPECT_EQ(w.driven, front ? c.frontDriven : c.rearDriven);
      EXPECT_FLOAT_EQ(w.radius, 0.36f);
      EXPECT_EQ(w.connectionLS, points[static_cast<std::size_t>(i)]);
    }
  }
}

}  // namespace
