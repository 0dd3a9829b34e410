#pragma once
// CitySurface: the drivable ground of the city as one height function. Streets and open ground are
// flat at street level; every place has a raised pad whose flat top carries the bay, with ramps down
// to street level all round. Outside the pad tops the surface is the highest of street level and the
// pads' ramps, so it has no steps: each ramp falls at kRampSlope with the distance from its top, and
// where a higher pad stands so close to a lower one that its ramp would still be above the lower top,
// that ramp falls faster towards the lower pad only, blending down to the lower top's height on it.
// Built from a city's places. Depends on CityLayout (Place) and GroundRect.

#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "content/city/CityLayout.h"
#include "content/city/GroundRect.h"

namespace content::city {

class CitySurface {
 public:
  static constexpr float kRampSlope = 0.08f;
  // The pad top around the bay marking: this much wider and longer than the bay.
  static constexpr float kTopExtraWidth = 3.0f;
  static constexpr float kTopExtraLength = 4.0f;

  struct Pad {
    int number = 0;                   // the place's row
    GroundRect top;                   // axisU = the bay's width axis, axisV = its length axis
    float y = 0.0f;                   // top height
    float reach = 0.0f;               // how far outside the top the ramp reaches street level
    bool repeat = false;              // same pad as an earlier row (only the first is built)
    std::vector<int> steeperTowards;  // indices of lower pads this pad's ramp must fall faster to
  };

  // The surface of these places, in their order.
  explicit CitySurface(std::span<const Place> places);

  float HeightAt(glm::vec2 xz) const;
  // Whether the point is on some pad's flat top.
  bool OnPadTop(glm::vec2 xz) const;
  // Whether the point is on a pad top or ramp (above street level).
  bool OnPad(glm::vec2 xz) const;

  // In the places' order (index n - 1 for place n).
  const std::vector<Pad>& pads() const { return pads_; }

 private:
  float RampHeight(const Pad& pad, glm::vec2 xz) const;
  const std::vector<int>& PadsNear(glm::vec2 xz) const;

  std::vector<Pad> pads_;
  // Buckets of a coarse grid: the pads whose top or ramps reach into each cell.
  glm::vec2 gridOrigin_{0.0f};
  int gridColumns_ = 0;
  int gridRows_ = 0;
  std::vector<std::vector<int>> buckets_;
  std::vector<int> none_;
};

}  // namespace content::city
