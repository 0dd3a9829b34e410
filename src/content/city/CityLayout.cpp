/*
 * Lays a city out from a table of bay places and hands it to the scene stages that need it.
 * Building a City runs one fixed chain: the pads' surface, the street grid, the way into each bay,
 * the safe points, the start, the edge, the railway, the clear zones, the plan and the meshes,
 * where a step may read what came before it. Afterwards the accessors only read that result. A
 * CitySlot makes the city on first request or ahead of time on a worker thread, and then keeps
 * returning the same one.
 */
#include "content/city/CityLayout.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <utility>

#include <glm/geometric.hpp>

#include "content/city/CityMeshes.h"
#include "content/city/CityPlan.h"
#include "content/city/CitySurface.h"
#include "content/city/ClearZones.h"
#include "content/city/RailwayCrossing.h"
#include "content/city/StreetGrid.h"
#include "platform/core/Transform.h"

namespace content::city {

namespace {

// Safe points and the start keep this far from crossings (the junction square and its zebras).
constexpr float kClearOfCrossing = 18.0f;
// Metres between the points tried along one street. LanePose may shift a point by up to 40 m
// either way, so two neighbours on a street still end up at least 120 - 80 = 40 m apart.
constexpr float kSafePointSpacing = 120.0f;

glm::vec2 Flat(const Place& place, const glm::vec3& local) {
  const glm::vec3 w = platform::Transform::FlatOnGround(place.heading, place.xAngle) * local;
  return glm::normalize(glm::vec2(w.x, w.z));
}

// The arguments are x first, then z, so that 0 degrees is +z and the angle grows towards +x: (0,
// 1) gives 0, (1, 0) gives 90 and (-1, 0) gives -90. `direction.y` holds the world z.
float HeadingOf(glm::vec2 direction) { return glm::degrees(std::atan2(direction.x, direction.y)); }

// A point in the right-hand lane `along` metres from `from` on the street running along `direction`,
// moved along it (up to 40 m) until it is clear of crossings and pads; none if that fails.
std::optional<Pose> LanePose(const StreetGrid& grid, const CitySurface& surface, glm::vec2 from, glm::vec2 direction,
                             float length, float along) {
  // Right of travel with x east and z north: driving along +z, (0, 1), gives (1, 0), which is +x.
  // `direction` must be a unit vector, since it also scales the metres below.
  const glm::vec2 right(direction.y, -direction.x);
  // Nearest shifts come first, so the pose stays as close to the wanted spot as it can, and
  // forward is tried before backward.
  for (float shift : {0.0f, 10.0f, -10.0f, 20.0f, -20.0f, 30.0f, -30.0f, 40.0f, -40.0f}) {
    const float s = along + shift;
    // Keeps off both ends of the stretch. With `along` 0, the shifts 0 and 10 are passed over and
    // 20 is the first one tested further; a stretch shorter than 36 m has no valid spot at all.
    if (s < kClearOfCrossing || s > length - kClearOfCrossing) continue;
    const glm::vec2 p = from + direction * s + right * StreetGrid::kLaneOffset;
    bool clear = true;
    // A stretch may pass junctions between its ends, so the distance to all grid nodes is checked,
    // measured from the lane point and not from the centreline. Nodes of degree 0 have no street
    // and do not count.
    for (int n = 0; n < static_cast<int>(grid.linesX().size() * grid.linesZ().size()) && clear; ++n)
      clear = grid.Degree(n) == 0 || glm::length(grid.NodeAt(n) - p) > kClearOfCrossing;
    // A car round the point stands on flat street.
    for (float dx = -6.0f; dx <= 6.0f; dx += 1.0f)
      for (float dz = -6.0f; dz <= 6.0f; dz += 1.0f) clear = clear && !surface.OnPad(p + glm::vec2(dx, dz));
    // Street level is the right height here because the samples above found no pad round the
    // point.
    if (clear) return Pose{{p.x, kStreetY, p.y}, HeadingOf(direction)};
  }
  // The callers treat this differently: SafePointsOf leaves the point out, while StartOf falls
  // back to the middle of its segment.
  return std::nullopt;
}

}  // namespace

const std::array<Place, kPlaceCount>& Places() {
  // Built on the first call and shared from then on. The rows must stay in number order, because
  // PlaceAt indexes by number - 1 and City asserts the order. Positions are not unique: rows 13
  // and 14 hold the same bay and target, so a place cannot be identified by where it stands.
  // Headings keep their full turns; 3585.6 in row 100 faces the same way as 345.6.
  static const std::array<Place, kPlaceCount> places{{
      {1, {71.03f, -3.6f, -187.17f}, -66.576f, -90.00001f, {83.41f, -4.0f, -185.96f}},
      {2, {250.08f, -3.6f, -18.59f}, -48.81f, -90.0f, {227.0f, -4.0f, -30.7f}},
      {3, {-17.78f, -3.67f, -293.57f}, -159.51f, -90.0f, {-12.2f, -4.0f, -276.5f}},
      {4, {-602.479f, -3.6f, 658.99f}, -120.886f, -90.0f, {-583.84f, -4.0f, 670.72f}},
      {5, {-406.16f, -3.56f, -101.79f}, -158.781f, -90.0f, {-369.78f, -4.0f, -127.23f}},
      {6, {341.59f, -2.95f, -427.62f}, -159.16f, -90.0f, {341.44f, -4.0f, -412.13f}},
      {7, {126.4f, -2.75f, 184.17f}, -178.81f, -90.0f, {128.5f, -4.0f, 213.3f}},
      {8, {97.31f, -3.58f, -65.94f}, 21.036f, -90.0f, {90.33f, -4.0f, -84.19f}},
      {9, {41.12f, -3.58f, -28.08f}, 18.679f, -90.0f, {38.8f, -4.0f, -65.8f}},
      {10, {711.62f, -3.67f, -95.25f}, 56.38f, -90.0f, {699.5f, -4.0f, -64.4f}},
      {11, {597.47f, -3.59f, 176.82f}, 34.92f, -90.0f, {578.6f, -4.0f, 148.4f}},
      {12, {-169.25f, -3.64f, -239.25f}, -68.13f, -90.0f, {-117.5f, -4.0f, -237.3f}},
      {13, {-138.76f, -3.59f, -198.15f}, 21.7f, -90.0f, {-146.5f, -4.0f, -215.6f}},
      {14, {-138.76f, -3.59f, -198.15f}, 21.7f, -90.0f, {-146.5f, -4.0f, -215.6f}},
      {15, {-703.4f, -3.66f, -98.8f}, 110.00f, -90.0f, {-611.9f, -4.0f, -48.0f}},
      {16, {-626.736f, -3.66f, 290.3f}, 179.98f, -90.0f, {-614.5f, -4.0f, 275.7f}},
      {17, {-549.91f, -3.59f, 304.45f}, 270.7f, -90.0f, {-583.0f, -4.0f, 309.5f}},
      {18, {-578.8f, -3.63f, 450.69f}, 189.607f, -90.0f, {-570.9f, -4.0f, 435.8f}},
      {19, {-641.7f, -3.65f, 643.23f}, 249.9f, -90.0f, {-620.5f, -4.0f, 653.6f}},
      {20, {-714.22f, -3.61f, 743.16f}, 359.5f, -90.0f, {-717.8f, -4.0f, 719.0f}},
      {21, {-735.0f, -3.61f, 653.61f}, 270.66f, -90.0f, {-737.8f, -4.0f, 707.9f}},
      {22, {-822.15f, -3.61f, 694.68f}, 177.1f, -90.0f, {-823.45f, -4.0f, 706.51f}},
      {23, {-892.84f, -3.62f, 718.68f}, 252.1f, -90.0f, {-898.2f, -4.0f, 698.71f}},
      {24, {-990.45f, -3.62f, 692.68f}, 243.53f, -90.0f, {-972.4f, -4.0f, 667.5f}},
      {25, {-757.41f, -3.63f, 508.16f}, 178.1f, -90.0f, {-757.85f, -4.0f, 514.15f}},
      {26, {-804.73f, -3.63f, 507.28f}, 178.1f, -90.0f, {-804.74f, -4.0f, 512.26f}},
      {27, {-784.67f, -3.63f, 431.96f}, 180.5f, -90.0f, {-784.73f, -4.0f, 427.13f}},
      {28, {-737.3f, -3.63f, 432.06f}, 180.5f, -90.0f, {-736.64f, -4.0f, 426.3f}},
      {29, {-673.78f, -3.63f, 315.3f}, 269.9f, -90.0f, {-663.4f, -4.0f, 244.2f}},
      {30, {-698.41f, -3.63f, 362.57f}, 269.9f, -90.0f, {-663.4f, -4.0f, 244.2f}},
      {31, {-658.24f, -3.63f, 347.85f}, 269.9f, -90.0f, {-663.4f, -4.0f, 244.2f}},
      {32, {-752.29f, -3.6f, 135.38f}, 246.78f, -90.0f, {-779.0f, -4.0f, 166.8f}},
      {33, {-776.18f, -3.6f, 186.16f}, 177.7f, -90.0f, {-776.02f, -4.0f, 177.76f}},
      {34, {-645.36f, -3.64f, 211.09f}, 267.2f, -90.0f, {-653.43f, -4.0f, 210.47f}},
      {35, {-508.62f, -3.58f, 684.02f}, 269.73f, -90.0f, {-523.0f, -4.0f, 644.1f}},
      {36, {-343.89f, -3.62f, 659.63f}, 300.5f, -90.0f, {-340.36f, -4.0f, 648.52f}},
      {37, {-275.24f, -3.62f, 656.34f}, 361.8f, -90.0f, {-340.36f, -4.0f, 648.52f}},
      {38, {-189.17f, -3.62f, 687.39f}, 364.0f, -90.0f, {-161.9f, -4.0f, 636.42f}},
      {39, {-83.76f, -3.62f, 684.85f}, 417.3f, -90.0f, {-73.4f, -4.0f, 683.36f}},
      {40, {75.14f, -3.62f, 791.42f}, 475.3f, -90.0f, {50.3f, -4.0f, 680.5f}},
      {41, {53.5f, -3.54f, 508.37f}, 560.6f, -90.0f, {130.51f, -4.0f, 499.56f}},
      {42, {32.12f, -3.55f, 346.35f}, 635.1f, -90.0f, {20.09f, -4.0f, 225.77f}},
      {43, {23.9f, -3.51f, 186.29f}, 628.2f, -90.0f, {17.9f, -4.0f, 213.9f}},
      {44, {9.7f, -2.87f, 192.31f}, 628.51f, -90.0f, {17.9f, -4.0f, 213.9f}},
      {45, {-50.37f, -3.58f, 183.29f}, 628.51f, -90.0f, {-53.7f, -4.0f, 211.9f}},
      {46, {-143.3f, -3.58f, 192.73f}, 628.8f, -90.0f, {-133.39f, -4.0f, 209.83f}},
      {47, {-153.89f, -3.58f, 176.47f}, 628.8f, -90.0f, {-162.6f, -4.0f, 208.6f}},
      {48, {-460.46f, -3.59f, 149.92f}, 720.2f, -90.0f, {-486.8f, -4.0f, 199.0f}},
      {49, {-549.74f, -3.59f, 310.4f}, 810.66f, -90.0f, {-582.1f, -4.0f, 311.1f}},
      {50, {-463.51f, -3.54f, 536.24f}, 894.7f, -90.0f, {-438.5f, -4.0f, 528.2f}},
      {51, {-706.56f, -3.44f, 571.41f}, 810.22f, -90.0f, {-720.8f, -4.0f, 517.8f}},
      {52, {-788.09f, -3.669f, 614.78f}, 899.28f, -90.0f, {-801.9f, -4.0f, 517.1f}},
      {53, {-931.54f, -3.669f, 541.28f}, 989.1f, -90.0f, {-870.68f, -4.0f, 695.18f}},
      {54, {-916.36f, -3.669f, 573.85f}, 989.6f, -90.0f, {-870.68f, -4.0f, 695.18f}},
      {55, {905.48f, -3.669f, -40.65f}, 973.31f, -90.0f, {897.7f, -4.0f, -27.4f}},
      {56, {928.38f, -3.669f, -36.98f}, 973.31f, -90.0f, {897.7f, -4.0f, -27.4f}},
      {57, {286.85f, -3.62f, 490.27f}, 939.27f, -90.0f, {227.5f, -4.0f, 410.4f}},
      {58, {340.39f, -3.62f, 382.21f}, 846.6f, -90.0f, {357.0f, -4.0f, 358.7f}},
      {59, {167.44f, -3.63f, 517.74f}, 832.4f, -90.0f, {146.8f, -4.0f, 491.7f}},
      {60, {159.24f, -3.63f, 548.2f}, 829.7f, -90.0f, {146.8f, -4.0f, 491.7f}},
      {61, {87.88f, -3.53f, 589.73f}, 921.4f, -90.0f, {97.95f, -4.0f, 589.19f}},
      {62, {470.54f, -3.57f, 436.66f}, 850.2f, -90.0f, {444.5f, -4.0f, 454.1f}},
      {63, {495.29f, -3.57f, 550.00f}, 783.4f, -90.0f, {523.7f, -4.0f, 514.6f}},
      {64, {600.22f, -3.57f, 425.21f}, 1066.0f, -90.0f, {625.4f, -4.0f, 389.9f}},
      {65, {648.45f, -3.57f, 448.1f}, 1025.5f, -90.0f, {660.03f, -4.0f, 438.14f}},
      {66, {1079.54f, -3.57f, 241.68f}, 1109.57f, -90.0f, {1090.2f, -4.0f, 255.6f}},
      {67, {1181.85f, -3.57f, 102.28f}, 1204.3f, -90.0f, {1169.9f, -4.0f, 111.5f}},
      {68, {1180.84f, -3.55f, 195.19f}, 1291.0f, -90.0f, {1186.4f, -4.0f, 203.7f}},
      {69, {1077.51f, -3.67f, 43.42f}, 1430.26f, -90.0f, {1060.000f, -4.0f, 79.7f}},
      {70, {990.15f, -3.67f, -31.74f}, 1681.0f, -90.0f, {949.4f, -4.0f, 9.1f}},
      {71, {620.31f, -2.58f, -154.91f}, 1769.0f, -90.0f, {631.0f, -4.0f, -133.2f}},
      {72, {606.57f, -2.58f, -229.4f}, 1859.0f, -90.0f, {631.0f, -4.0f, -133.2f}},
      {73, {539.2f, -3.48f, -237.7f}, 1949.0f, -90.0f, {533.1f, -4.0f, -196.5f}},
      {74, {534.63f, -3.48f, -258.98f}, 1949.0f, -90.0f, {533.1f, -4.0f, -196.5f}},
      {75, {781.0f, -3.61f, 189.78f}, 1927.0f, -90.0f, {665.0f, -4.0f, 87.6f}},
      {76, {763.14f, -3.61f, 202.3f}, 1927.0f, -90.0f, {665.0f, -4.0f, 87.6f}},
      {77, {831.76f, -3.62f, 255.8f}, 2108.0f, -90.0f, {767.9f, -4.0f, 290.3f}},
      {78, {614.67f, -3.62f, 345.55f}, 2106.0f, -90.0f, {598.5f, -4.0f, 348.6f}},
      {79, {602.21f, -3.55f, 372.5f}, 2106.0f, -90.0f, {609.0f, -4.0f, 365.7f}},
      {80, {181.85f, -3.55f, 221.03f}, 2120.000f, -90.0f, {186.59f, -4.0f, 213.73f}},
      {81, {90.73f, -3.57f, 240.76f}, 2171.0f, -90.0f, {88.0f, -4.0f, 228.7f}},
      {82, {100.74f, -3.57f, 186.4f}, 2169.0f, -90.0f, {110.1f, -4.0f, 215.5f}},
      {83, {604.88f, -3.62f, 554.4f}, 2165.0f, -90.0f, {625.0f, -4.0f, 525.1f}},
      {84, {347.07f, -3.62f, 430.22f}, 2464.0f, -90.0f, {385.8f, -4.0f, 396.4f}},
      {85, {298.24f, -3.62f, 389.01f}, 2469.2f, -90.0f, {294.0f, -4.0f, 359.0f}},
      {86, {187.92f, -3.57f, 364.53f}, 2560.41f, -90.0f, {223.9f, -4.0f, 399.7f}},
      {87, {41.26f, -3.52f, 416.56f}, 2608.0f, -90.0f, {139.6f, -4.0f, 481.0f}},
      {88, {-30.62f, -3.52f, 459.56f}, 2857.307f, -90.0f, {-83.9f, -4.0f, 497.6f}},
      {89, {-58.9f, -3.54f, 529.42f}, 2828.259f, -90.0f, {-87.2f, -4.0f, 531.0f}},
      {90, {-243.21f, -3.58f, 390.27f}, 2970.54f, -90.0f, {-87.2f, -4.0f, 375.7f}},
      {91, {-233.73f, -3.59f, 341.23f}, 3059.343f, -90.0f, {-198.4f, -4.0f, 219.0f}},
      {92, {-403.14f, -3.54f, 415.69f}, 3239.14f, -90.0f, {-424.5f, -4.0f, 426.0f}},
      {93, {-716.48f, -3.54f, 768.91f}, 3244.0f, -90.0f, {-742.26f, -4.0f, 721.52f}},
      {94, {-273.4f, -3.54f, -189.5f}, 3261.266f, -90.0f, {-264.88f, -4.0f, -175.54f}},
      {95, {-216.01f, -3.58f, -125.28f}, 3359.0f, -90.0f, {-237.8f, -4.0f, -180.2f}},
      {96, {-199.9f, -3.58f, -152.62f}, 3441.0f, -90.0f, {-182.9f, -4.0f, -199.3f}},
      {97, {72.93f, -3.65f, -321.8f}, 3441.0f, -90.0f, {75.97f, -4.0f, -310.53f}},
      {98, {14.81f, -3.67f, -299.8f}, 3441.0f, -90.0f, {18.71f, -4.0f, -288.72f}},
      {99, {127.04f, -3.55f, -263.93f}, 3441.0f, -90.0f, {73.2f, -4.0f, -244.0f}},
      {100, {-586.16f, -3.66f, 684.31f}, 3585.6f, -90.0f, {-579.07f, -4.0f, 684.52f}},
  }};
  return places;
}

const Place& PlaceAt(int number) {
  assert(number >= 1 && number <= kPlaceCount && "place numbers run 1..100");
  // With asserts compiled out, a number out of range lands on the nearest row: 0 gives place 1 and
  // 101 gives place 100.
  return Places()[static_cast<std::size_t>(std::clamp(number, 1, kPlaceCount) - 1)];
}

glm::vec2 BayLengthAxis(const Place& place) { return Flat(place, {0.0f, 1.0f, 0.0f}); }
glm::vec2 BayWidthAxis(const Place& place) { return Flat(place, {1.0f, 0.0f, 0.0f}); }

namespace {

// How a car reaches each place: the street point nearest its target, and the approach on the bay's
// long axis on the target's side.
std::vector<Access> AccessOf(const std::vector<Place>& places, const StreetGrid& grid, const CitySurface& surface) {
  // Filled in the order of `places`, which is what lets AccessTo find place n at index n - 1.
  std::vector<Access> out;
  out.reserve(places.size());
  for (const Place& place : places) {
    const glm::vec2 bay(place.bayWS.x, place.bayWS.z);
    const glm::vec2 target(place.targetWS.x, place.targetWS.z);
    const glm::vec2 axis = BayLengthAxis(place);
    // The bay can be entered from either end, so the sign picks the end facing the target. If the
    // target lies 17 m along -axis, the dot product is -17 and side is -1: the approach point is
    // 14 m out along -axis and the entry direction is +axis. A target exactly abreast of the bay
    // counts as the + side.
    const float side = glm::dot(target - bay, axis) >= 0.0f ? 1.0f : -1.0f;
    const glm::vec2 approach = bay + axis * (side * kApproachDistance);
    const glm::vec2 road = grid.Nearest(target).point;
    Access& a = out.emplace_back();
    // The heights of these three points come from the surface, replacing the stored target height
    // of -4, so each one sits on the street, pad or ramp it belongs to.
    a.roadPointWS = {road.x, surface.HeightAt(road), road.y};
    a.targetWS = {target.x, surface.HeightAt(target), target.y};
    a.approachWS = {approach.x, surface.HeightAt(approach), approach.y};
    a.bayCentreWS = place.bayWS;
    // Points against the offset of the approach point, so a car standing there drives towards the
    // bay centre.
    a.entryDirection = -side * axis;
  }
  return out;
}

std::vector<Pose> SafePointsOf(const StreetGrid& grid, const CitySurface& surface) {
  std::vector<Pose> out;
  for (const Street& street : grid.streets()) {
    const glm::vec2 d = street.toXZ - street.fromXZ;
    const float length = glm::length(d);
    // Starts half a spacing in, so a street of 400 m is tried at 60, 180 and 300 m, and one of 60
    // m or less gets no point. A spot that LanePose cannot clear is skipped, so the list can be
    // shorter than the number of tries.
    for (float s = kSafePointSpacing * 0.5f; s < length; s += kSafePointSpacing)
      if (auto pose = LanePose(grid, surface, street.fromXZ, d / length, length, s)) out.push_back(*pose);
  }
  return out;
}

Pose StartOf(const StreetGrid& grid, const CitySurface& surface) {
  // The centre of the city is taken to be the world origin, whatever places the city is built
  // from.
  const StreetGrid::StreetPoint near = grid.Nearest({0.0f, 0.0f});
  const StreetGrid::Segment& s = grid.segments()[static_cast<std::size_t>(near.segment)];
  const glm::vec2 a = grid.NodeAt(s.from);
  const glm::vec2 b = grid.NodeAt(s.to);
  const float length = glm::length(b - a);
  const glm::vec2 direction = (b - a) / length;
  // The dot product turns the nearest point into metres from `a` along the segment, the form
  // LanePose expects. If the nearest point is the node `a` itself this is 0, and the shifts move
  // the start away from the crossing.
  if (auto pose = LanePose(grid, surface, a, direction, length, glm::dot(near.point - a, direction))) return *pose;
  // No clear point near it: the middle of that street.
  const glm::vec2 middle = (a + b) * 0.5f + glm::vec2(direction.y, -direction.x) * StreetGrid::kLaneOffset;
  // This pose keeps to the right-hand lane but has not been tested against crossings or pads; it
  // is here so that the constructor gets a start in any case.
  return Pose{{middle.x, kStreetY, middle.y}, HeadingOf(direction)};
}

}  // namespace

City::City() : City(Places()) {}

// The order of the steps matters, as each takes earlier members as input. The places are copied
// first, so the caller's span need not outlive the constructor.
City::City(std::span<const Place> places) : places_(places.begin(), places.end()) {
  for (std::size_t i = 0; i < places_.size(); ++i)
    assert(places_[i].number == static_cast<int>(i) + 1 && "a city's places are numbered 1..n in order");
  surface_ = std::make_unique<const CitySurface>(places_);
  grid_ = std::make_unique<const StreetGrid>(*surface_);
  access_ = AccessOf(places_, *grid_, *surface_);
  safePoints_ = SafePointsOf(*grid_, *surface_);
  start_ = StartOf(*grid_, *surface_);
  // Taken from the outermost grid lines, which needs at least one line each way. Lines at x = -900
  // and x = 1200 would put the barrier at -930 and 1230. It has to be set before the railway,
  // which is laid out from it.
  edge_ = {.lo = {grid_->linesX().front() - kEdgeOffset, grid_->linesZ().front() - kEdgeOffset},
           .hi = {grid_->linesX().back() + kEdgeOffset, grid_->linesZ().back() + kEdgeOffset}};
  // The railway's site keeps every clearance of the city without it; the plan then keeps off its ground.
  const ClearZones withoutRailway(*grid_, *surface_, access_, start_, safePoints_);
  railway_ = RailwaySiteOf(*grid_, withoutRailway, access_, start_, safePoints_, edge_);
  // Built a second time with the same inputs plus the railway's ground. Without a railway the
  // extra list is empty.
  zones_ = std::make_unique<const ClearZones>(*grid_, *surface_, access_, start_, safePoints_,
                                              railway_ ? RailwayGround(*railway_) : std::vector<GroundRect>{});
  plan_ = std::make_unique<const CityPlan>(*grid_, *zones_);
  // Must stay last: CityMeshes is given the whole city and reads the grid, surface, plan and edge
  // from it when a mesh is first asked for.
  meshes_ = std::make_unique<const CityMeshes>(*this);
}

// Defined here and not in the header, where the types held by unique_ptr are only declared;
// destroying them needs their full definitions.
City::~City() = default;

const Place& City::PlaceAt(int number) const {
  const int count = static_cast<int>(places_.size());
  assert(number >= 1 && number <= count && "place numbers run 1..n");
  // Clamps as the free PlaceAt does, but to this city's own count. It needs at least one place,
  // since std::clamp requires its lower bound not to exceed the upper one.
  return places_[static_cast<std::size_t>(std::clamp(number, 1, count) - 1)];
}

const Access& City::AccessTo(int number) const {
  const int count = static_cast<int>(access_.size());
  assert(number >= 1 && number <= count && "place numbers run 1..n");
  return access_[static_cast<std::size_t>(std::clamp(number, 1, count) - 1)];
}

const std::vector<Street>& City::Streets() const { return grid_->streets(); }
const std::vector<glm::vec2>& City::Junctions() const { return grid_->junctions(); }

std::vector<glm::vec2> City::RouteAlongStreets(glm::vec2 fromXZ, glm::vec2 toXZ) const {
  return grid_->Route(fromXZ, toXZ);
}

float City::SurfaceHeightAt(glm::vec2 xz) const { return surface_->HeightAt(xz); }

CitySlot::CitySlot() : CitySlot(Places()) {}

CitySlot::CitySlot(std::span<const Place> places) : places_(places.begin(), places.end()) {}

// places_ stays empty in this case, so `city` must not be null; otherwise city() would go on to
// lay one out from no places.
CitySlot::CitySlot(std::shared_ptr<const City> city) : city_(std::move(city)) {}

const City& CitySlot::city() {
  // get() blocks until the worker is done and leaves the future invalid, so it can be called only
  // once; city_ keeps the result for later calls. An exception thrown on the worker comes out
  // here. Nothing locks city_ or ahead_, so this and BuildAhead belong on one thread.
  if (city_ == nullptr && ahead_.valid()) city_ = ahead_.get();
  if (city_ == nullptr) city_ = std::make_shared<const City>(places_);
  // The reference lasts as long as this slot or another shared_ptr holds the city.
  return *city_;
}

void CitySlot::BuildAhead() {
  // Also prevents a second future from replacing a running one, which would block here until the
  // first build had finished.
  if (city_ != nullptr || ahead_.valid()) return;
  // The async policy starts the work now; the default one may put it off until get(). The places
  // are copied into the task so that the worker does not touch the slot's members.
  ahead_ = std::async(std::launch::async, [places = places_] {
    auto city = std::make_shared<const City>(places);
    const CityMeshes& meshes = city->meshes();
    // The results are ignored on purpose: each call fills a cache inside CityMeshes that the
    // stages read later.
    meshes.GroundCollider();
    meshes.GroundTiles();
    meshes.PadTiles();
    // PadColliders comes after GroundTiles and PadTiles because the pad tiles are released once
    // both the ground tiles and the colliders exist. Asking for PadTiles after that point would
    // build them again and keep them in memory.
    meshes.PadColliders();
    meshes.GroundColliderShape();
    meshes.PadColliderShapes();
    meshes.BuildingTiles();
    meshes.PropTiles();
    meshes.EdgeTiles();
    meshes.WindowTexture();
    // The city is handed over only once its caches are filled, and the future's get() makes those
    // writes visible to the thread that receives it.
    return city;
  });
}

}  // namespace content::city
