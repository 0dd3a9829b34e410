#include "support/CityRoutes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/CityLayout.h"

namespace testsupport {

namespace {

glm::vec2 Ground(const glm::vec3& v) { return {v.x, v.z}; }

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
    if (turn < glm::radians(2.0f)) {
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

std::vector<glm::vec2> IntoBay(const content::city::City& city, const GroundPose& car, int number) {
  const content::city::Access& access = city.AccessTo(number);
  const glm::vec2 bay = Ground(access.bayCentreWS);
  const glm::vec2 entry = access.entryDirection;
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

std::vector<glm::vec2> StreetToTarget(const content::city::City& city, const GroundPose& car, int next) {
  const content::city::Access& to = city.AccessTo(next);
  std::vector<glm::vec2> corners{car.xz};
  // In the right-hand lane along the streets, as the traffic drives.
  Append(corners, KeepRight(city.RouteAlongStreets(car.xz, Ground(to.roadPointWS)), kKeepRight));
  // From the lane straight up the driveway (across the other lane when it leaves on the left).
  Append(corners, {Ground(to.targetWS)});
  std::vector<glm::vec2> path;
  const std::vector<glm::vec2> smooth = SmoothCorners(corners, 9.0f);
  for (std::size_t i = 0; i + 1 < smooth.size(); ++i) AppendStraight(path, smooth[i], smooth[i + 1], 2.0f);
  return path;
}

std::vector<glm::vec2> BayToBay(const content::city::City& city, const GroundPose& car, int number, int next) {
  const content::city::Access& from = city.AccessTo(number);
  const glm::vec2 target = Ground(from.targetWS), road = Ground(from.roadPointWS);
  std::vector<glm::vec2> path;
  GroundPose leave{road, 0.0f};
  if (glm::distance(target, road) > 3.0f) {
    // Round to the target, facing down the driveway.
    path = DubinsPath(car, {target, HeadingOf(road - target)}, kRouteTurnRadius, 0.5f);
    leave = {target, HeadingOf(road - target)};
  } else {
    const std::vector<glm::vec2> streets = city.RouteAlongStreets(road, Ground(city.AccessTo(next).roadPointWS));
    const glm::vec2 onward =
        streets.size() >= 2 && glm::distance(streets[0], streets[1]) > 1.0f ? streets[1] - streets[0] : road - car.xz;
    path = DubinsPath(car, {road, HeadingOf(onward)}, kRouteTurnRadius, 0.5f);
    leave = {road, HeadingOf(onward)};
  }
  Append(path, StreetToTarget(city, leave, next));
  return path;
}

}  // namespace testsupport
