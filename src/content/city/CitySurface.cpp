/*
 * Turns the places into raised pads once, in the constructor, and answers every later height
 * question from them. The constructor runs in a fixed order: it fills pads_, compares the pads in
 * pairs to find ramps that must fall faster, then sizes a grid and files each pad under the cells
 * it reaches. Queries start at PadsNear, so a pad left out of a cell would not exist for points
 * there. The grid and steeperTowards both hold indices into pads_, so its order must not change
 * afterwards.
 */
#include "content/city/CitySurface.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/city/CityLayout.h"

namespace content::city {

namespace {

constexpr float kBucketSize = 32.0f;

// How much of a faster ramp's extra fall is done at `t` (0 at the higher top, 1 on the lower top):
// mostly linear, eased at both ends so neither top meets it at its steepest.
float Blend(float t) { return 0.7f * t + 0.3f * t * t * (3.0f - 2.0f * t); }

// The absolute dot product makes a bay turned by 180 degrees count as the same pad; 0.99999 allows
// about a quarter of a degree of turn.
bool SamePad(const CitySurface::Pad& a, const CitySurface::Pad& b) {
  return glm::length(a.top.centre - b.top.centre) < 0.01f && std::abs(a.y - b.y) < 0.001f &&
         std::abs(glm::dot(a.top.axisV, b.top.axisV)) > 0.99999f;
}

}  // namespace

CitySurface::CitySurface(std::span<const Place> places) {
  pads_.reserve(places.size());
  for (const Place& place : places) {
    Pad pad;
    pad.number = place.number;
    pad.top.centre = {place.bayWS.x, place.bayWS.z};
    pad.top.axisU = BayWidthAxis(place);
    pad.top.axisV = BayLengthAxis(place);
    pad.top.half = {(kBayWidth + kTopExtraWidth) * 0.5f, (kBayLength + kTopExtraLength) * 0.5f};
    pad.y = place.bayWS.y;
    // A pad 0.4 above the street reaches 0.4 / 0.08 = 5 units out; one at or below street level
    // gets no ramp.
    pad.reach = std::max(0.0f, (pad.y - kStreetY) / kRampSlope);
    // Only earlier pads are compared, so the first of a group stays unmarked. Repeats are still
    // stored, which keeps index n - 1 for place n.
    for (const Pad& earlier : pads_) pad.repeat = pad.repeat || SamePad(earlier, pad);
    pads_.push_back(pad);
  }
  // A ramp falling at kRampSlope must be under every lower top it reaches; where it is not, it falls
  // faster towards that pad.
  for (Pad& high : pads_) {
    for (std::size_t j = 0; j < pads_.size(); ++j) {
      const Pad& low = pads_[j];
      if (high.repeat || low.repeat || low.y >= high.y) continue;
      // With tops at 1.0 and 0.2 and a gap of 5, the plain ramp is still at 1.0 - 0.4 = 0.6, so
      // the lower pad is recorded; with a gap of 12 it is down to 0.04 and nothing is needed.
      if (high.y - kRampSlope * Distance(high.top, low.top) > low.y) high.steeperTowards.push_back(static_cast<int>(j));
    }
  }

  glm::vec2 lo(std::numeric_limits<float>::max());
  glm::vec2 hi(std::numeric_limits<float>::lowest());
  for (const Pad& pad : pads_) {
    const auto extent = pad.top.Extent(pad.reach);
    lo = glm::min(lo, extent[0]);
    hi = glm::max(hi, extent[1]);
  }
  gridOrigin_ = glm::floor(lo / kBucketSize) * kBucketSize;
  gridColumns_ = static_cast<int>(std::ceil((hi.x - gridOrigin_.x) / kBucketSize));
  gridRows_ = static_cast<int>(std::ceil((hi.y - gridOrigin_.y) / kBucketSize));
  buckets_.resize(static_cast<std::size_t>(gridColumns_ * gridRows_));
  for (std::size_t i = 0; i < pads_.size(); ++i) {
    if (pads_[i].repeat) continue;
    const auto extent = pads_[i].top.Extent(pads_[i].reach);
    const glm::ivec2 from(glm::floor((extent[0] - gridOrigin_) / kBucketSize));
    const glm::ivec2 to(glm::floor((extent[1] - gridOrigin_) / kBucketSize));
    // An extent ending exactly on the grid's far edge floors to one cell past the last, hence the
    // clamping.
    for (int row = std::max(0, from.y); row <= std::min(gridRows_ - 1, to.y); ++row)
      for (int column = std::max(0, from.x); column <= std::min(gridColumns_ - 1, to.x); ++column)
        buckets_[static_cast<std::size_t>(row * gridColumns_ + column)].push_back(static_cast<int>(i));
  }
}

const std::vector<int>& CitySurface::PadsNear(glm::vec2 xz) const {
  const glm::vec2 cell = glm::floor((xz - gridOrigin_) / kBucketSize);
  // Tested as floats before the casts, and written as a negation so that a NaN coordinate also
  // ends up with the empty list.
  if (!(cell.x >= 0.0f && cell.y >= 0.0f && cell.x < static_cast<float>(gridColumns_) &&
        cell.y < static_cast<float>(gridRows_)))
    return none_;
  return buckets_[static_cast<std::size_t>(static_cast<int>(cell.y) * gridColumns_ + static_cast<int>(cell.x))];
}

float CitySurface::RampHeight(const Pad& pad, glm::vec2 xz) const {
  const float fromTop = pad.top.DistanceTo(xz);
  float drop = kRampSlope * fromTop;
  for (int j : pad.steeperTowards) {
    const Pad& low = pads_[static_cast<std::size_t>(j)];
    const float fromLow = low.top.DistanceTo(xz);
    // Where the two tops overlap both distances are 0, and t = 1 gives the lower top's height. For
    // a gap of 4 and a point 3 from the higher top, t = 0.75 and Blend gives about 0.78 of the
    // height difference.
    const float t = fromTop + fromLow > 0.0f ? fromTop / (fromTop + fromLow) : 1.0f;
    // Taking the larger drop means a lower neighbour can only pull the ramp down, never lift it
    // above the plain slope.
    drop = std::max(drop, (pad.y - low.y) * Blend(t));
  }
  return pad.y - drop;
}

float CitySurface::HeightAt(glm::vec2 xz) const {
  const std::vector<int>& near = PadsNear(xz);
  float onTop = std::numeric_limits<float>::lowest();
  for (int i : near) {
    const Pad& pad = pads_[static_cast<std::size_t>(i)];
    if (pad.top.Contains(xz)) onTop = std::max(onTop, pad.y);
  }
  // Tops win over ramps, even higher ones, which keeps each bay flat; among overlapping tops the
  // highest counts.
  if (onTop > std::numeric_limits<float>::lowest()) return onTop;
  float height = kStreetY;
  for (int i : near) {
    const Pad& pad = pads_[static_cast<std::size_t>(i)];
    if (pad.top.DistanceTo(xz) >= pad.reach) continue;
    height = std::max(height, RampHeight(pad, xz));
  }
  return height;
}

bool CitySurface::OnPadTop(glm::vec2 xz) const {
  for (int i : PadsNear(xz))
    if (pads_[static_cast<std::size_t>(i)].top.Contains(xz)) return true;
  return false;
}

bool CitySurface::OnPad(glm::vec2 xz) const { return HeightAt(xz) > kStreetY + 1e-4f; }

}  // namespace content::city
