/*
 * Builds the lane graph that traffic follows and answers where a distance along a lane lies.
 * Junctions and lanes are added first, since connections, stops and conflicts refer to them by
 * index. Finish then works out which movements of a junction cannot be driven together. Positions
 * rest on each lane's arc table, the running length at each of its points.
 */
#include "platform/traffic/TrafficNetwork.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace platform::traffic {

namespace {

// Drops the height, so distances between paths are measured on the ground plane.
glm::vec2 Ground(glm::vec3 v) { return {v.x, v.z}; }

// Projects p onto the segment and clamps to its ends; a segment of no length is treated as the
// point a.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + ab * t);
}

// Whether the two polylines come closer than `clearance` anywhere.
bool PathsMeet(const TrafficNetwork::Lane& a, const TrafficNetwork::Lane& b, float clearance) {
  // Sample one path every metre against the other's segments: paths that cross have a sample within
  // half a metre of the crossing, well inside any clearance a car needs.
  for (float s = 0.0f; s <= a.length(); s += 1.0f) {
    const auto it = std::upper_bound(a.arc.begin(), a.arc.end(), s);
    // upper_bound gives the first point beyond s, so the sample lies between i - 1 and i. At the
    // very end there is no such point, and the clamp picks the last segment.
    const std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(it - a.arc.begin()), 1, a.points.size() - 1);
    const float t = (s - a.arc[i - 1]) / std::max(a.arc[i] - a.arc[i - 1], 1e-4f);
    const glm::vec2 p = glm::mix(Ground(a.points[i - 1]), Ground(a.points[i]), t);
    for (std::size_t k = 1; k < b.points.size(); ++k)
      if (SegmentDistance(p, Ground(b.points[k - 1]), Ground(b.points[k])) < clearance) return true;
  }
  return false;
}

}  // namespace

int TrafficNetwork::AddJunction(glm::vec2 centre, glm::vec2 halfSize) {
  junctions_.push_back({centre, halfSize});
  return static_cast<int>(junctions_.size()) - 1;
}

// Returns the new lane's index, or -1 for fewer than two points or a length of 1 cm or less, so
// stored lanes have at least one segment and a positive length.
int TrafficNetwork::AddLane(std::vector<glm::vec3> points, float speed, int junction) {
  if (points.size() < 2) return -1;
  Lane lane;
  lane.arc.assign(points.size(), 0.0f);
  // Points (0,0,0), (3,0,4) and (3,0,10) give arc values 0, 5 and 11.
  for (std::size_t i = 1; i < points.size(); ++i)
    lane.arc[i] = lane.arc[i - 1] + glm::distance(points[i - 1], points[i]);
  if (lane.arc.back() <= 0.01f) return -1;
  lane.points = std::move(points);
  lane.speed = speed;
  lane.junction = junction;
  lanes_.push_back(std::move(lane));
  return static_cast<int>(lanes_.size()) - 1;
}

// An index out of range is ignored, so a -1 from AddLane can be passed on. next and weights grow
// together and must stay parallel; a negative weight is stored as 0.
void TrafficNetwork::Connect(int from, int to, float weight) {
  if (from < 0 || to < 0 || from >= laneCount() || to >= laneCount()) return;
  Lane& lane = lanes_[static_cast<std::size_t>(from)];
  lane.next.push_back(to);
  lane.weights.push_back(std::max(weight, 0.0f));
}

void TrafficNetwork::AddStop(int lane, float s, Ref<TrafficLight> light) {
  if (lane < 0 || lane >= laneCount()) return;
  auto& stops = lanes_[static_cast<std::size_t>(lane)].stops;
  stops.push_back({std::clamp(s, 0.0f, lanes_[static_cast<std::size_t>(lane)].length()), std::move(light)});
  // Keeps the stops in driving order, whatever order they were added in.
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.s < b.s; });
}

void TrafficNetwork::Finish(float clearance) {
  // Movements of each junction, and where each starts (movements out of one lane start together).
  std::vector<std::vector<int>> byJunction(junctions_.size());
  for (int i = 0; i < laneCount(); ++i) {
    Lane& lane = lanes_[static_cast<std::size_t>(i)];
    // Old conflicts are dropped first, so running Finish again rebuilds the lists instead of
    // doubling them.
    lane.conflicts.clear();
    if (lane.junction >= 0 && lane.junction < static_cast<int>(junctions_.size()))
      byJunction[static_cast<std::size_t>(lane.junction)].push_back(i);
  }
  for (const std::vector<int>& movements : byJunction) {
    for (std::size_t x = 0; x < movements.size(); ++x) {
      // Starting y after x compares each pair once; a conflict is then recorded on both lanes.
      for (std::size_t y = x + 1; y < movements.size(); ++y) {
        Lane& a = lanes_[static_cast<std::size_t>(movements[x])];
        Lane& b = lanes_[static_cast<std::size_t>(movements[y])];
        // Out of one lane or into one lane, they share ground where they start or end.
        const bool sameStart = glm::distance(a.points.front(), b.points.front()) < 0.5f;
        const bool sameEnd = glm::distance(a.points.back(), b.points.back()) < 0.5f;
        if (sameStart || sameEnd || PathsMeet(a, b, clearance)) {
          a.conflicts.push_back(movements[y]);
          b.conflicts.push_back(movements[x]);
        }
      }
    }
  }
}

glm::vec3 TrafficNetwork::PointAt(int index, float s) const {
  const Lane& l = lane(index);
  if (s <= 0.0f) return l.points.front();
  if (s >= l.length()) return l.points.back();
  // The returns above leave s strictly inside the lane, so i has a point on both sides. With arc
  // values 0, 5 and 11, s = 8 gives i = 2 and t = 0.5, halfway along the second segment.
  const auto it = std::upper_bound(l.arc.begin(), l.arc.end(), s);
  const std::size_t i = static_cast<std::size_t>(it - l.arc.begin());
  const float t = (s - l.arc[i - 1]) / std::max(l.arc[i] - l.arc[i - 1], 1e-4f);
  return glm::mix(l.points[i - 1], l.points[i], t);
}

glm::vec3 TrafficNetwork::DirectionAt(int index, float s) const {
  const Lane& l = lane(index);
  const float clamped = std::clamp(s, 0.0f, l.length());
  auto it = std::upper_bound(l.arc.begin(), l.arc.end(), clamped);
  // Unlike PointAt, s may equal the full length here, where upper_bound runs off the end; the
  // clamp then uses the last segment's direction.
  std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(it - l.arc.begin()), 1, l.points.size() - 1);
  const glm::vec3 d = l.points[i] - l.points[i - 1];
  const float len = glm::length(d);
  // Repeated points give a segment with no direction, so +z is returned instead of dividing by
  // zero.
  return len > 1e-5f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace platform::traffic
