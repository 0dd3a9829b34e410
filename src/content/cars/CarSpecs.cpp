/*
 * Keeps one constant row of dimensions and performance figures per car and derives the remaining
 * wheel and overhang measures from a row when asked. A caller first gets its row from the lookup
 * by car index, then hands that row to the helpers, which keep no state of their own. Row values
 * are given by position, so a figure in the wrong column still compiles if its type fits. CarModel
 * stores the row's address in its build function and CarProfile keeps a pointer to it, which works
 * because the table lives for the whole run.
 */
#include "content/cars/CarSpecs.h"

#include <algorithm>

namespace content::cars {
namespace {

using BS = BodyStyle;
using DL = DriveLayout;

// Dimensions are the makers' published figures (width without mirrors); wheel radius is the loaded
// radius of the standard tyre size. The Teslas publish no engine figures in the catalogue: their
// power and torque are those of the dual-motor versions.
// clang-format off
constexpr std::array<CarSpec, kCarModelCount> kSpecs{{
  // #  body name                 interior name                    wheel stem             style        drive    length width height wheelbase track clear. wheelR mass   hp    Nm    km/h  frontOH bonnet screen roofEnd rearRun taper  headlamp strips
  {1,  "Abarth500Body",           "Abarth500BodyInterior",          "Abarth500",           BS::Hatchback, DL::Front, 3.657f, 1.627f, 1.485f, 2.300f, 1.413f, 0.130f, 0.290f, 1035, 180, 250, 225,  0.70f, 0.95f, 0.55f, 3.22f, 0.34f, 0.80f, false},
  {2,  "AudiRS62019Body",         "AudiRS62019BodyInterior",        "AudiRS6",             BS::Estate,    DL::All,   4.995f, 1.951f, 1.460f, 2.929f, 1.668f, 0.120f, 0.365f, 2075, 600, 800, 305,  0.98f, 1.45f, 0.75f, 4.50f, 0.36f, 0.78f, false},
  {3,  "DodgeChallengerBody",     "DodgeChallengerBodyInterior",    "DodgeChallenger",     BS::Muscle,    DL::Rear,  5.027f, 1.923f, 1.450f, 2.946f, 1.603f, 0.130f, 0.364f, 2000, 797, 957, 326,  0.95f, 1.85f, 0.65f, 3.55f, 0.55f, 0.84f, false},
  {4,  "BmwX6MBody",              "BmwX6MBodyInterior",             "BmwX6",               BS::Suv,       DL::All,   4.941f, 2.019f, 1.692f, 2.972f, 1.695f, 0.200f, 0.370f, 2370, 567, 750, 250,  0.90f, 1.25f, 0.75f, 3.45f, 1.05f, 0.78f, false},
  {5,  "AudiQ7Body",              "AudiQ7BodyInterior",             "AudiQ7",              BS::Suv,       DL::All,   5.052f, 1.968f, 1.741f, 2.994f, 1.679f, 0.235f, 0.380f, 2135, 272, 600, 234,  0.93f, 1.25f, 0.75f, 4.62f, 0.32f, 0.84f, false},
  {6,  "Ferrari458SpecialeBody",  "Ferrari458SpecialeBodyInterior", "Ferrari458Speciale",  BS::Supercar,  DL::Rear,  4.571f, 1.951f, 1.203f, 2.650f, 1.679f, 0.110f, 0.350f, 1395, 597, 540, 325,  1.05f, 1.20f, 0.95f, 2.85f, 1.00f, 0.72f, false},
  {7,  "FordMustangGTBody",       "FordMustangGTBodyInterior",      "FordMustangGT",       BS::Muscle,    DL::Rear,  4.784f, 1.916f, 1.381f, 2.720f, 1.582f, 0.130f, 0.343f, 1720, 435, 542, 250,  0.95f, 1.70f, 0.75f, 3.20f, 0.80f, 0.78f, false},
  {8,  "AudiQ8Body",              "AudiQ8BodyInterior",             "AudiQ8",              BS::Suv,       DL::All,   4.986f, 1.995f, 1.705f, 2.995f, 1.679f, 0.220f, 0.385f, 2145, 282, 600, 245,  0.92f, 1.25f, 0.80f, 4.10f, 0.65f, 0.78f, false},
  {9,  "MercEClassBody",          "MercEClassBodyInterior",         "MercedesEClass",      BS::Sedan,     DL::All,   4.993f, 1.907f, 1.460f, 2.939f, 1.635f, 0.120f, 0.347f, 1880, 603, 850, 300,  0.90f, 1.45f, 0.80f, 3.55f, 0.62f, 0.78f, false},
  {10, "AudiS3Body",              "AudiS3BodyInterior",             "AudiS3",              BS::Sedan,     DL::All,   4.469f, 1.796f, 1.392f, 2.631f, 1.535f, 0.120f, 0.320f, 1430, 292, 280, 250,  0.88f, 1.20f, 0.75f, 3.22f, 0.58f, 0.78f, false},
  {11, "mercGLEBody",             "mercGLEBodyInterior",            "MercGLE",             BS::Suv,       DL::All,   4.819f, 1.935f, 1.796f, 2.915f, 1.650f, 0.200f, 0.370f, 2345, 557, 700, 250,  0.90f, 1.20f, 0.72f, 4.42f, 0.30f, 0.84f, false},
  {12, "BmwI8Body",               "BmwI8BodyInterior",              "BmwI8",               BS::Supercar,  DL::All,   4.689f, 1.942f, 1.291f, 2.800f, 1.644f, 0.117f, 0.350f, 1535, 368, 570, 250,  0.95f, 1.10f, 1.00f, 3.00f, 0.90f, 0.72f, false},
  {13, "TeslaModelXBody",         "TeslaModelXBodyInterior",        "TeslaModelX",         BS::Suv,       DL::All,   5.036f, 1.999f, 1.684f, 2.965f, 1.705f, 0.160f, 0.373f, 2459, 670, 1000, 250, 0.95f, 1.05f, 1.00f, 4.25f, 0.60f, 0.80f, false},
  {14, "GolfGTIBody",             "GolfGTIBodyInterior",            "GolfGTI",             BS::Hatchback, DL::Front, 4.268f, 1.790f, 1.442f, 2.631f, 1.538f, 0.130f, 0.320f, 1351, 230, 350, 250,  0.85f, 1.05f, 0.70f, 3.82f, 0.36f, 0.80f, true},
  {15, "VClassBody",              "VClassBodyInterior",             "MercedesVito",        BS::Van,       DL::Rear,  5.140f, 1.928f, 1.880f, 3.200f, 1.666f, 0.170f, 0.340f, 2100, 136, 330, 180,  0.95f, 0.75f, 0.75f, 5.00f, 0.10f, 0.90f, false},
  {16, "AMGGT63SBody",            "AMGGT63SBodyInterior",           "GT63S",               BS::Sedan,     DL::All,   5.054f, 1.953f, 1.447f, 2.951f, 1.660f, 0.120f, 0.357f, 2120, 585, 800, 315,  0.95f, 1.60f, 0.80f, 3.50f, 1.00f, 0.75f, false},
  {17, "AClassBody",              "AClassBodyInterior",             "MercedesAClass",      BS::Hatchback, DL::All,   4.445f, 1.850f, 1.412f, 2.729f, 1.585f, 0.120f, 0.327f, 1555, 381, 475, 270,  0.85f, 1.15f, 0.75f, 3.92f, 0.38f, 0.78f, false},
  {18, "AudiRS5Body",             "AudiRS5BodyInterior",            "AudiRS5",             BS::Coupe,     DL::All,   4.723f, 1.861f, 1.360f, 2.766f, 1.573f, 0.120f, 0.336f, 1655, 450, 600, 280,  0.90f, 1.45f, 0.80f, 3.28f, 0.78f, 0.76f, false},
  {19, "LamborghiniHuracanBody",  "LamborghiniHuracanBodyInterior", "LamborghiniHuracan",  BS::Supercar,  DL::All,   4.459f, 1.924f, 1.165f, 2.620f, 1.668f, 0.110f, 0.345f, 1422, 610, 560, 325,  1.05f, 1.05f, 1.05f, 2.55f, 1.20f, 0.68f, false},
  {20, "AudiR8Body",              "AudiR8BodyInterior",             "AudiR8",              BS::Supercar,  DL::All,   4.429f, 1.940f, 1.236f, 2.650f, 1.638f, 0.110f, 0.345f, 1595, 570, 560, 324,  1.00f, 1.05f, 0.95f, 2.60f, 0.95f, 0.72f, false},
  {21, "AmgGTRBody",              "AmgGTRBodyInterior",             "AMGGTR",              BS::Coupe,     DL::Rear,  4.551f, 2.007f, 1.284f, 2.630f, 1.680f, 0.110f, 0.350f, 1630, 585, 700, 318,  0.90f, 1.85f, 0.80f, 3.25f, 0.85f, 0.70f, false},
  {22, "LamborghiniUrusBody",     "LamborghiniUrusBodyInterior",    "LamborghiniUrus",     BS::Suv,       DL::All,   5.112f, 2.016f, 1.638f, 3.003f, 1.695f, 0.200f, 0.390f, 2200, 650, 850, 305,  1.00f, 1.35f, 0.90f, 4.30f, 0.65f, 0.76f, false},
  {23, "PorscheMacanBody",        "PorscheMacanBodyInterior",       "Macan",               BS::Suv,       DL::All,   4.696f, 1.923f, 1.624f, 2.807f, 1.655f, 0.190f, 0.370f, 1795, 252, 370, 227,  0.90f, 1.25f, 0.80f, 4.00f, 0.55f, 0.78f, false},
  {24, "TeslaModelSBody",         "TeslaModelSBodyInterior",        "TeslaModelS",         BS::Sedan,     DL::All,   4.970f, 1.964f, 1.445f, 2.960f, 1.662f, 0.150f, 0.350f, 2100, 532, 967, 250,  0.95f, 1.30f, 0.90f, 3.55f, 0.95f, 0.76f, false},
  {25, "M8Body",                  "M8BodyInterior",                 "BmwM8",               BS::Coupe,     DL::All,   4.867f, 1.907f, 1.362f, 2.827f, 1.627f, 0.120f, 0.350f, 1885, 600, 750, 305,  0.90f, 1.60f, 0.80f, 3.42f, 0.78f, 0.75f, false},
  {26, "BmwX4Body",               "BmwX4BodyInterior",              "BmwX4",               BS::Suv,       DL::All,   4.752f, 1.918f, 1.621f, 2.864f, 1.620f, 0.200f, 0.364f, 1860, 231, 500, 230,  0.88f, 1.20f, 0.75f, 3.55f, 0.90f, 0.78f, false},
}};
// clang-format on

constexpr bool RowsAreInIndexOrder() {
  // The row at position i must carry index i + 1: position 14, for instance, holds car 15.
  for (std::size_t i = 0; i < kSpecs.size(); ++i)
    if (kSpecs[i].index != static_cast<int>(i) + 1) return false;
  return true;
}
// The lookup subtracts one from the car index instead of searching, so a misplaced row would
// silently give one car another's body. Checking at compile time turns that into a build error. A
// row left out fails here too, because the last element then has no matching index.
static_assert(RowsAreInIndexOrder(), "car rows must be in car-index order 1..26");

// Must follow the numeric order of WheelSlot, because the slot's value is the subscript.
// BuildModel casts its loop counter to a slot and uses the same counter for the marker names and
// CarParts::wheels, so all of these share the order FL, FR, RL, RR.
constexpr std::array<std::string_view, kWheelCount> kWheelSuffix{"FL", "FR", "RL", "RR"};

}  // namespace

// The result points into the static table, so the caller must not free it and may hold it for the
// whole run.
const CarSpec* FindCarSpec(int carIndex) {
  // Rejecting the index before the cast matters: 0 would become -1 and then a huge unsigned
  // subscript. CarModel passes the null on as a null prefab.
  if (carIndex < 1 || carIndex > kCarModelCount) return nullptr;
  return &kSpecs[static_cast<std::size_t>(carIndex - 1)];
}

// What remains behind the rear axle. Car 1 gives 3.657 - 2.300 - 0.70 = 0.657 m. Nothing clamps
// it, so a row whose wheelbase and front overhang exceed its length gives a negative value.
float RearOverhang(const CarSpec& spec) { return spec.length - spec.wheelbase - spec.frontOverhang; }

// Width grows with the wheel radius, in metres: 0.290 gives about 0.209 and 0.390 about 0.281. The
// limits take effect only for radii below about 0.264 or above about 0.403. BuildModel scales the
// wheel by this width and WheelCentreLS places it by the same one, so both must keep using this
// function.
float TyreWidth(const CarSpec& spec) { return std::clamp(spec.wheelRadius * 0.72f, 0.19f, 0.29f); }

// The name starts with the row's wheel stem, which can differ from the body name: car 15 has
// "VClassBody" but its front-left wheel is "MercedesVitoFL".
std::string WheelName(const CarSpec& spec, WheelSlot slot) {
  return std::string(spec.wheelStem) + std::string(kWheelSuffix[static_cast<std::size_t>(slot)]);
}

// Half the track is used unless the tyre would come within 1 cm of the body's side. For car 1,
// half the track is 0.7065, but the limit is 0.8135 - 0.1044 - 0.01 = 0.6991, so the wheel moves
// inwards. For car 3, 0.8015 is below its limit of about 0.8205 and stands.
glm::vec3 WheelCentreLS(const CarSpec& spec, WheelSlot slot) {
  const bool left = slot == WheelSlot::FrontLeft || slot == WheelSlot::RearLeft;
  const bool front = slot == WheelSlot::FrontLeft || slot == WheelSlot::FrontRight;
  // The tyre's outer wall stays inside the body's published width.
  const float halfTrack = std::min(spec.track * 0.5f, spec.width * 0.5f - TyreWidth(spec) * 0.5f - 0.01f);
  // These are the stations CarProfile uses for its wheel arches, turned into z as ZAt does, so
  // each wheel sits centred in its arch. Car 1 gets 1.1285 in front and -1.1715 behind. Changing
  // one side alone would shift the wheels out of the arches.
  const float z =
      front ? spec.length * 0.5f - spec.frontOverhang : spec.length * 0.5f - spec.frontOverhang - spec.wheelbase;
  // Left is -x, and a hub one radius up puts the bottom of the tyre at y = 0.
  return {left ? -halfTrack : halfTrack, spec.wheelRadius, z};
}

}  // namespace content::cars
