#include "autodrive/Routes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace autodrive {

namespace {

void AppendStraight(std::vector<glm::vec2>& path, glm::vec2 from, glm::vec2 to, float step = 1.0f) {
  const float length = glm::distance(from, to);
  const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
  for (int i = 0; i <= n; ++i) {
    const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(n));
    if (path.empty() || glm::distance(path.back(), p) > 1e-3f) path.push_back(p);
  }
}

}  // namespace

void Append(std::vector<glm::vec2>& path, const std::vector<glm::vec2>& more) {
  for (const glm::vec2& p : more)
    if (path.empty() || glm::distance(path.back(), p) > 1e-3f) path.push_back(p);
}

std::vector<glm::vec2> SmoothCorners(const std::vector<glm::vec2>& points, float radius) {
  if (points.size() < 3) return points;
  std::vector<glm::vec2> out{points.front()};
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const glm::vec2 a = points[i - 1], b = points[i], c = points[i + 1];
    const float la = glm::distance(a, b), lc = glm::distance(b, c);
    if (la < 1e-3f || lc < 1e-3f) continue;
    const glm::vec2 d1 = (b - a) / la, d2 = (c - b) / lc;
    const float turn = std::acos(std::clamp(glm::dot(d1, d2), -1.0f, 1.0f));
    // Nearly straight on, or back the way it came (where the curve's cut would run off to infinity):
    // the corner as it is.
    if (turn < glm::radians(2.0f) || turn > glm::radians(178.0f)) {
      out.push_back(b);
      continue;
    }
    const float cut = std::min({radius * std::tan(0.5f * turn), 0.45f * la, 0.45f * lc});
    const glm::vec2 p0 = b - d1 * cut, p2 = b + d2 * cut;
    // A quadratic curve with the corner as control point: tangent to both legs.
    const int samples = std::max(4, static_cast<int>(std::ceil(turn * cut / 0.7f)));
    for (int k = 0; k <= samples; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(samples);
      out.push_back((1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * b + t * t * p2);
    }
  }
  out.push_back(points.back());
  return out;
}

std::vector<glm::vec2> IntoBay(const RouteMap& map, const GroundPose& car, int number) {
  const BayWay way = map.WayTo(number);
  const glm::vec2 bay = way.bayCentre;
  const glm::vec2 entry = way.entryDirection;
  const float entryHeading = HeadingOf(entry);

  std::vector<glm::vec2> path;
  // Already lined up behind the bay: straight in.
  const glm::vec2 rel = car.xz - bay;
  const float along = -glm::dot(rel, entry);  // how far before the bay's centre
  const float lateral = std::abs(rel.x * entry.y - rel.y * entry.x);
  float headingError = std::abs(std::remainder(car.headingDeg - entryHeading, 360.0f));
  if (along > 2.0f && lateral < 0.6f && headingError < 8.0f) {
    AppendStraight(path, car.xz, bay);
    return path;
  }
  float best = 1e30f;
  for (const float d : {8.0f, 11.0f, 14.0f, 18.0f}) {
    const glm::vec2 approach = bay - entry * d;
    float length = 0.0f;
    std::vector<glm::vec2> curve = DubinsPath(car, {approach, entryHeading}, kRouteTurnRadius, 0.5f, &length);
    if (length + d < best) {
      best = length + d;
      path = std::move(curve);
      path.pop_back();
      AppendStraight(path, approach, bay);
    }
  }
  return path;
}

std::vector<glm::vec2> KeepRight(const std::vector<glm::vec2>& points, float offset) {
  std::vector<glm::vec2> legs;  // without repeated points
  for (const glm::vec2& p : points)
    if (legs.empty() || glm::distance(legs.back(), p) > 1e-3f) legs.push_back(p);
  if (legs.size() < 2) return legs;
  auto right = [&](std::size_t i) {
    const glm::vec2 d = glm::normalize(legs[i + 1] - legs[i]);
    return glm::vec2(d.y, -d.x);
  };
  std::vector<glm::vec2> out{legs.front() + right(0) * offset};
  for (std::size_t i = 1; i + 1 < legs.size(); ++i) {
    const glm::vec2 a = right(i - 1), b = right(i);
    // Straight on: the same side; a square corner: both sides (the grid's streets meet square).
    out.push_back(legs[i] + (glm::dot(a, b) > 0.99f ? b : a + b) * offset);
  }
  out.push_back(legs.back() + right(legs.size() - 2) * offset);
  return out;
}

namespace {

// From `from` into the right-hand lane of the streets, which it joins at the street point nearest
// `streetFrom`, along them and up place `next`'s driveway to its target.
std::vector<glm::vec2> JoinStreetsToTarget(const RouteMap& map, glm::vec2 from, glm::vec2 streetFrom, int next) {
  const BayWay to = map.WayTo(next);
  std::vector<glm::vec2> corners{from};
  // In the right-hand lane along the streets, as the traffic drives.
  Append(corners, KeepRight(map.AlongStreets(streetFrom, to.roadPoint), kKeepRight));
  // From the lane straight up the driveway (across the other lane when it leaves on the left).
  Append(corners, {to.target});
  std::vector<glm::vec2> path;
  const std::vector<glm::vec2> smooth = SmoothCorners(corners, 9.0f);
  for (std::size_t i = 0; i + 1 < smooth.size(); ++i) AppendStraight(path, smooth[i], smooth[i + 1], 2.0f);
  return path;
}

}  // namespace

std::vector<glm::vec2> StreetToTarget(const RouteMap& map, const GroundPose& car, int next) {
  return JoinStreetsToTarget(map, car.xz, car.xz, next);
}

std::vector<glm::vec2> BayToBay(const RouteMap& map, const GroundPose& car, int number, int next) {
  const BayWay from = map.WayTo(number);
  const glm::vec2 target = from.target, road = from.roadPoint;
  std::vector<glm::vec2> path;
  // The next place shares this lot's target (a row of bays off one driveway): round to it, facing up
  // the driveway as a car arriving from the street would; going down to the street and back up would
  // turn straight back at its foot.
  if (const BayWay to = map.WayTo(next); glm::distance(to.target, target) < 3.0f && glm::distance(target, road) > 3.0f)
    return DubinsPath(car, {to.target, HeadingOf(to.target - to.roadPoint)}, kRouteTurnRadius, 0.5f);
  if (glm::distance(target, road) > 3.0f) {
    // Round to the target, facing down the driveway, and down it onto its own street (the street
    // nearest the target may be another, behind the lot).
    path = DubinsPath(car, {target, HeadingOf(road - target)}, kRouteTurnRadius, 0.5f);
    Append(path, JoinStreetsToTarget(map, target, road, next));
    return path;
  }
  const std::vector<glm::vec2> streets = map.AlongStreets(road, map.WayTo(next).roadPoint);
  const glm::vec2 onward =
      streets.size() >= 2 && glm::distance(streets[0], streets[1]) > 1.0f ? streets[1] - streets[0] : road - car.xz;
  path = DubinsPath(car, {road, HeadingOf(onward)}, kRouteTurnRadius, 0.5f);
  Append(path, StreetToTarget(map, {road, HeadingOf(onward)}, next));
  return path;
}

namespace {

// Within the lot already (the room kept clear round the target and the bay): straight in.
bool InLot(const BayWay& way, glm::vec2 xz) {
  constexpr float kInLot = 14.0f;
  return glm::distance(xz, way.target) < kInLot || glm::distance(xz, way.bayCentre) < kInLot;
}

// Where the streets route first leads, about 16 m along (the route's points are 2 m apart).
constexpr std::size_t kLeadPoint = 8;

}  // namespace

bool StartsBehind(const RouteMap& map, const GroundPose& car, int number) {
  if (InLot(map.WayTo(number), car.xz)) return false;
  const std::vector<glm::vec2> path = StreetToTarget(map, car, number);
  if (path.size() < 2) return false;
  const glm::vec2 leg = path[std::min(path.size() - 1, kLeadPoint)] - path.front();
  return glm::length(leg) > 1.0f && glm::dot(glm::normalize(leg), HeadingVector(car.headingDeg)) < 0.0f;
}

std::vector<glm::vec2> ToTurningRoom(const RouteMap& map, const GroundPose& car, float clear, float reach) {
  const glm::vec2 ahead = HeadingVector(car.headingDeg);
  auto roomAt = [&](glm::vec2 p) {
    for (const glm::vec2& j : map.Junctions())
      if (glm::distance(j, p) < clear) return false;
    // Still on the street, not past its end.
    const std::vector<glm::vec2> onStreet = map.AlongStreets(p, p);
    return !onStreet.empty() && glm::distance(onStreet.front(), p) < 6.0f;
  };
  if (roomAt(car.xz)) return {};
  for (float s = 2.0f; s <= reach; s += 2.0f) {
    const glm::vec2 p = car.xz + ahead * s;
    if (!roomAt(p)) continue;
    std::vector<glm::vec2> path;
    AppendStraight(path, car.xz, p, 2.0f);
    return path;
  }
  return {};
}

std::vector<glm::vec2> ToBay(const RouteMap& map, const GroundPose& car, int number) {
  const BayWay way = map.WayTo(number);
  if (InLot(way, car.xz)) return IntoBay(map, car, number);
  std::vector<glm::vec2> path = StreetToTarget(map, car, number);
  // A car still facing against the route's first leg turns onto it on a curve it can drive.
  if (path.size() >= 2) {
    const std::size_t lead = std::min(path.size() - 1, kLeadPoint);
    const glm::vec2 leg = path[lead] - path.front();
    if (glm::length(leg) > 1.0f && glm::dot(glm::normalize(leg), HeadingVector(car.headingDeg)) < 0.0f) {
      std::vector<glm::vec2> turn = DubinsPath(car, {path[lead], HeadingOf(leg)}, kRouteTurnRadius, 0.5f);
      Append(turn, std::vector<glm::vec2>(path.begin() + static_cast<std::ptrdiff_t>(lead), path.end()));
      path = std::move(turn);
    }
  }
  Append(path, FromTargetIntoBay(map, number, car.headingDeg));
  return path;
}

int PlaceOfBayAt(const RouteMap& map, glm::vec2 xz, float within) {
  for (int n = 1; n <= map.PlaceCount(); ++n)
    if (glm::distance(map.WayTo(n).bayCentre, xz) < within) return n;
  return 0;
}

std::vector<glm::vec2> FromTargetIntoBay(const RouteMap& map, int number, float headingDeg) {
  const BayWay way = map.WayTo(number);
  const float arrival =
      glm::distance(way.target, way.roadPoint) > 1.0f ? HeadingOf(way.target - way.roadPoint) : headingDeg;
  return IntoBay(map, {way.target, arrival}, number);
}

}  // namespace autodrive
