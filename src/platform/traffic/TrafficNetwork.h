#pragma once
// TrafficNetwork: where the traffic cars may drive. Lanes are directed polylines on the ground: road
// lanes along the streets, and movements that cross a junction from the end of one road lane to the
// start of another (straight on, left or right). A lane leads on to the lanes it is connected to. A
// road lane may hold stops, each governed by a TrafficLight: a car stops there while its light is not
// green. Finish() works out, for every junction, which movements cross or merge — only one of two such
// movements may be driven at a time. Built by the scene that places the traffic; holds the scene's
// light heads by Ref, so it belongs to one scene.
// Depends on core (Ref) and TrafficLight.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/traffic/TrafficLight.h"

namespace platform::traffic {

class TrafficNetwork {
 public:
  struct Stop {
    float s = 0.0f;  // metres along the lane: the stop line
    Ref<TrafficLight> light;
  };
  struct Lane {
    std::vector<glm::vec3> points;  // at least two, ground level
    std::vector<float> arc;         // arc length at each point
    float speed = 11.0f;            // m/s the cars cruise at here
    int junction = -1;              // a movement: the junction it crosses; a road lane: -1
    std::vector<int> next;          // the lanes a car may go on to from the end
    std::vector<float> weights;     // per entry of `next`: how often it is taken (relative)
    std::vector<int> conflicts;     // a movement: the movements of its junction it must not share with
    std::vector<Stop> stops;        // by s

    float length() const { return arc.empty() ? 0.0f : arc.back(); }
  };
  struct Junction {
    glm::vec2 centre{0.0f};
    glm::vec2 halfSize{7.0f};  // the junction's box, axis-aligned
  };

  int AddJunction(glm::vec2 centre, glm::vec2 halfSize);
  // Returns the lane's index; fewer than two points, or points that do not move on, are refused (-1, logged
  // by the caller's check).
  int AddLane(std::vector<glm::vec3> points, float speed, int junction = -1);
  void Connect(int from, int to, float weight = 1.0f);
  void AddStop(int lane, float s, Ref<TrafficLight> light);
  // The movements of a junction conflict when their paths come closer than `clearance` metres, or
  // start or end at the same point.
  void Finish(float clearance);

  const std::vector<Lane>& lanes() const { return lanes_; }
  const Lane& lane(int index) const { return lanes_[static_cast<std::size_t>(index)]; }
  const std::vector<Junction>& junctions() const { return junctions_; }
  int laneCount() const { return static_cast<int>(lanes_.size()); }

  // The point and the unit direction `s` metres along a lane (clamped to its ends).
  glm::vec3 PointAt(int lane, float s) const;
  glm::vec3 DirectionAt(int lane, float s) const;

 private:
  std::vector<Lane> lanes_;
  std::vector<Junction> junctions_;
};

}  // namespace platform::traffic
