#pragma once
// StreetGrid: the city's streets as a graph. Straight centrelines run north-south (constant x) and
// east-west (constant z) over the whole city; each interior line is shifted within a band to where it
// cuts the fewest pads, and a stretch between two crossings that still runs over a pad is left out
// (the grid stays connected). The kept stretches are the graph's edges, the crossings its nodes.
// Built from a city's surface (where its pads are). Depends on CityLayout (Street), CitySurface, GroundRect.

#include <vector>

#include <glm/vec2.hpp>

#include "content/city/CityLayout.h"
#include "content/city/GroundRect.h"

namespace content::city {

class CitySurface;

class StreetGrid {
 public:
  // The area the grid covers; its outer lines run along these edges.
  static constexpr float kMinX = -1050.0f;
  static constexpr float kMaxX = 1250.0f;
  static constexpr float kMinZ = -480.0f;
  static constexpr float kMaxZ = 850.0f;
  static constexpr float kHalfWidth = 7.0f;
  static constexpr float kLaneOffset = 3.5f;  // from the centreline to the middle of a lane

  // One stretch of centreline between two neighbouring crossings.
  struct Segment {
    int from = 0;  // node indices, `from` at the lower coordinate
    int to = 0;
    bool kept = true;
  };
  struct StreetPoint {
    glm::vec2 point{0.0f};
    int segment = -1;
    float distance = 0.0f;
  };

  explicit StreetGrid(const CitySurface& surface);

  const std::vector<float>& linesX() const { return linesX_; }  // x of the north-south streets
  const std::vector<float>& linesZ() const { return linesZ_; }  // z of the east-west streets
  // Node (i, j): crossing of north-south line i and east-west line j.
  int NodeIndex(int i, int j) const { return i * static_cast<int>(linesZ_.size()) + j; }
  glm::vec2 NodeAt(int node) const;
  int Degree(int node) const;
  const std::vector<Segment>& segments() const { return segments_; }
  // The kept segment between two neighbouring nodes, or -1.
  int SegmentBetween(int a, int b) const;

  const std::vector<Street>& streets() const { return streets_; }
  const std::vector<glm::vec2>& junctions() const { return junctions_; }

  // The nearest point on a kept centreline.
  StreetPoint Nearest(glm::vec2 xz) const;
  // Kept centrelines as rectangles of the carriageway, each grown at both ends by a half width so
  // that corners are covered.
  std::vector<GroundRect> Carriageways() const;
  std::vector<glm::vec2> Route(glm::vec2 fromXZ, glm::vec2 toXZ) const;

 private:
  void ChooseLines(const CitySurface& surface);
  void LeaveOutStretchesOverPads(const CitySurface& surface);
  bool Connected() const;
  void CollectStreetsAndJunctions();

  std::vector<float> linesX_;
  std::vector<float> linesZ_;
  std::vector<Segment> segments_;
  std::vector<std::vector<int>> nodeSegments_;  // per node: indices of its segments (kept or not)
  std::vector<Street> streets_;
  std::vector<glm::vec2> junctions_;
};

// A junction's stop lines lie this far from its centre, along each arm: just behind the zebra
// crossing, where the traffic waits.
inline constexpr float kStopLineFromJunction = StreetGrid::kHalfWidth + 6.5f;

}  // namespace content::city
