/*
 * Turns a named view of the city into a camera pose and can fix the scene's main camera there. A
 * name is looked up in one table, the resulting view selects a function that works out the pose
 * from the city's layout, and HoldCityView applies that pose after switching off the components
 * that drive the camera. Poses are computed afresh on each call and nothing is stored, so the same
 * layout gives the same picture.
 */
#include "content/scenes/CityViews.h"

#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "content/city/CityLayout.h"
#include "content/city/StreetGrid.h"
#include "driving/CameraOrbit.h"
#include "driving/ChaseRig.h"
#include "driving/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace content {

namespace {

// The order here is the order CityViewList prints. A new view needs an entry here, the array size
// raised and a case in CityViewPose.
constexpr std::array<CityViewName, 4> kNames{{
    {"start", CityView::Start},
    {"junction", CityView::Junction},
    {"street", CityView::Street},
    {"lot", CityView::Lot},
}};

constexpr float kEyeHeight = 3.0f;      // above the street, as the follow camera rides
constexpr float kJunctionBack = 25.0f;  // from the crossing, along one of its streets
constexpr float kStreetInset = 5.0f;    // from the street's end
constexpr float kLotDistance = 40.0f;   // back and up from the bay: 45 degrees down

// Degrees from +z towards +x, hence x before y in atan2: (0, 1) gives 0, (1, 0) gives 90 and (-1,
// 0) gives -90.
float HeadingOf(glm::vec2 direction) { return glm::degrees(std::atan2(direction.x, direction.y)); }

glm::vec3 OnStreet(glm::vec2 xz, float height) { return {xz.x, city::kStreetY + height, xz.y}; }

ViewPose StartView(const city::City& city) {
  // As the driving scene's camera waits behind the car before it follows it.
  const city::Pose start = city.CarStart();
  const glm::vec2 forward(std::sin(glm::radians(start.heading)), std::cos(glm::radians(start.heading)));
  // Heading 90 makes forward (1, 0), so the eye sits at (-7.5, 3, 0) from the car. The height
  // counts from the start position, not from kStreetY.
  const glm::vec3 back(-forward.x * 7.5f, kEyeHeight, -forward.y * 7.5f);
  return {start.positionWS + back, {12.0f, start.heading, 0.0f}};
}

ViewPose JunctionView(const city::City& city) {
  const city::StreetGrid& grid = city.grid();
  const glm::vec2 start(city.CarStart().positionWS.x, city.CarStart().positionWS.z);
  const int nx = static_cast<int>(grid.linesX().size());
  const int nz = static_cast<int>(grid.linesZ().size());
  // The crossing where the most streets meet; of those, the nearest the start.
  int best = 0;
  // Node 0 is the first candidate, and the strict comparisons keep the lower index on a full tie.
  for (int node = 1; node < nx * nz; ++node) {
    const int degree = grid.Degree(node);
    const int bestDegree = grid.Degree(best);
    if (degree > bestDegree ||
        (degree == bestDegree && glm::length(grid.NodeAt(node) - start) < glm::length(grid.NodeAt(best) - start)))
      best = node;
  }
  // Back along the first of its streets (west, east, south, north), looking at the crossing.
  const glm::vec2 centre = grid.NodeAt(best);
  // Nodes are numbered with j running fastest: with nz = 5, node 13 is i = 2, j = 3.
  const int i = best / nz;
  const int j = best % nz;
  for (const auto [di, dj] : std::array<std::array<int, 2>, 4>{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}}) {
    // Neighbours off the grid are dropped before NodeIndex is asked for them.
    if (i + di < 0 || i + di >= nx || j + dj < 0 || j + dj >= nz) continue;
    const int next = grid.NodeIndex(i + di, j + dj);
    if (grid.SegmentBetween(best, next) < 0) continue;
    const glm::vec2 along = grid.NodeAt(next) - centre;
    // At most halfway along, so a short street does not put the eye near the next crossing: a 30 m
    // street gives 15 m instead of 25.
    const float back = std::min(kJunctionBack, glm::length(along) * 0.5f);
    const glm::vec2 eye = centre + glm::normalize(along) * back;
    // Aims at street level in the crossing's centre: 3 up and 25 back is about 6.8 degrees down,
    // 15 back about 11.3.
    const float pitch = glm::degrees(std::atan2(kEyeHeight, back));
    return {OnStreet(eye, kEyeHeight), {pitch, HeadingOf(-along), 0.0f}};
  }
  return {OnStreet(centre, kEyeHeight), {12.0f, 0.0f, 0.0f}};  // a crossing with no street: none in a city
}

ViewPose StreetView(const city::City& city) {
  // The longest street; of equal ones, the one whose middle is nearest the start.
  const glm::vec2 start(city.CarStart().positionWS.x, city.CarStart().positionWS.z);
  const city::Street* best = nullptr;
  // Below any real length, so the first street is always taken.
  float bestLength = -1.0f;
  float bestDistance = std::numeric_limits<float>::max();
  for (const city::Street& street : city.Streets()) {
    const float length = glm::length(street.toXZ - street.fromXZ);
    const float distance = glm::length((street.fromXZ + street.toXZ) * 0.5f - start);
    // Lengths within a millimetre count as equal, so rounding does not decide between streets of
    // the same length.
    if (length > bestLength + 1e-3f || (std::abs(length - bestLength) <= 1e-3f && distance < bestDistance)) {
      best = &street;
      bestLength = length;
      bestDistance = distance;
    }
  }
  // Reached only when the city has no streets.
  if (best == nullptr) return StartView(city);
  const glm::vec2 along = glm::normalize(best->toXZ - best->fromXZ);
  return {OnStreet(best->fromXZ + along * kStreetInset, kEyeHeight), {4.0f, HeadingOf(along), 0.0f}};
}

ViewPose LotView(const city::City& city) {
  // The bay nearest the start, seen from behind its approach, looking down on it.
  const glm::vec3 start = city.CarStart().positionWS;
  // Bays count from 1, and bay 1 stands until a strictly nearer one is found.
  int nearest = 1;
  for (int n = 2; n <= static_cast<int>(city.places().size()); ++n)
    if (glm::length(city.AccessTo(n).bayCentreWS - start) < glm::length(city.AccessTo(nearest).bayCentreWS - start))
      nearest = n;
  const city::Access& access = city.AccessTo(nearest);
  const glm::vec2 in = access.entryDirection;
  // Equal distances back and up match the fixed 45 degree pitch below; changing one alone would
  // move the bay off the centre of the picture.
  const glm::vec3 eye = access.bayCentreWS + glm::vec3(-in.x * kLotDistance, kLotDistance, -in.y * kLotDistance);
  return {eye, {45.0f, HeadingOf(in), 0.0f}};
}

}  // namespace

std::span<const CityViewName> CityViewNames() { return kNames; }

// The match is exact, including case; an unknown or empty name gives nullopt.
std::optional<CityView> FindCityView(std::string_view name) {
  for (const CityViewName& entry : kNames)
    if (entry.name == name) return entry.view;
  return std::nullopt;
}

std::string CityViewList() {
  std::string list;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // Joins the names as "start, junction, street and lot".
    if (i > 0) list += i + 1 == kNames.size() ? " and " : ", ";
    list += kNames[i].name;
  }
  return list;
}

ViewPose CityViewPose(const city::City& city, CityView view) {
  switch (view) {
    case CityView::Start: return StartView(city);
    case CityView::Junction: return JunctionView(city);
    case CityView::Street: return StreetView(city);
    case CityView::Lot: return LotView(city);
  }
  // Covers a value outside the enumeration, such as one cast from an integer.
  return StartView(city);
}

void HoldCityView(platform::Scene& scene, const city::City& city, CityView view) {
  platform::SceneObject* eye = scene.Find("MainCamera");
  if (eye == nullptr) {
    scene.engine().log().Warn("content", "the view cannot be held: the scene has no MainCamera");
    return;
  }
  // The follower, the orbit and the rig on the parent are disabled before the pose is set, so that
  // their updates do not move the camera away again. Nothing here enables them again.
  if (auto* follow = eye->GetComponent<driving::FollowCamera>()) follow->SetEnabled(false);
  if (auto* orbit = eye->GetComponent<driving::CameraOrbit>()) orbit->SetEnabled(false);
  if (platform::SceneObject* pivot = eye->transform().parent() ? &eye->transform().parent()->object() : nullptr)
    if (auto* rig = pivot->GetComponent<driving::ChaseRig>()) rig->SetEnabled(false);
  const ViewPose pose = CityViewPose(city, view);
  eye->transform().SetPosition(pose.positionWS);
  eye->transform().SetEulerAngles(pose.eulerDegrees);
}

}  // namespace content
