/*
 * Builds the street graph once, in the constructor, and then answers questions about it through
 * const methods. Lines are chosen first, since the crossings' positions come from them; then every
 * stretch between neighbouring crossings is added, stretches over pads are dropped, and the
 * streets and junctions are read off what is left. Dropping a stretch only clears its `kept` flag,
 * so the segment indices held per node stay valid, and code that walks the segments has to test
 * that flag. Nearest and Route work on the kept stretches alone.
 */
#include "content/city/StreetGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "content/city/CitySurface.h"

namespace content::city {

namespace {

// Ten by nine lines give 90 crossings. The even spacing is about 255.6 m in x and 166.25 m in z,
// so even two neighbours shifted 35 m towards each other stay 96.25 m apart. The lines therefore
// remain in ascending order, which Segment's `from` at the lower coordinate relies on.
constexpr int kLinesX = 10;
constexpr int kLinesZ = 9;
// An interior line may move this far from its even spacing.
constexpr int kShiftBand = 35;
// Kept free between a carriageway's edge and a pad's ramps when choosing the lines.
constexpr float kPadMargin = 2.0f;

// How deep the pads' ramps (grown by kPadMargin) cut into a carriageway centred at `position` on
// `axis` (0: a north-south street at x = position, 1: east-west at z = position).
float CutDepth(const CitySurface& surface, float position, int axis) {
  // Sums over the pads wherever they lie along the line, because a line crosses the whole city.
  float depth = 0.0f;
  for (const CitySurface::Pad& pad : surface.pads()) {
    if (pad.repeat) continue;
    const auto extent = pad.top.Extent(pad.reach + kPadMargin);
    const float lo = extent[0][axis];
    const float hi = extent[1][axis];
    const float near = position - StreetGrid::kHalfWidth;
    const float far = position + StreetGrid::kHalfWidth;
    if (hi < near || lo > far) continue;
    // The smaller of the two sideways moves that would clear this pad. At position 100 the
    // carriageway spans 93 to 107; a grown pad from 104 to 140 gives min(47, 3) = 3. A pad
    // covering the whole width scores more the nearer the line is to its middle, so the search is
    // drawn towards the closer edge.
    depth += std::min(hi - near, far - lo);
  }
  return depth;
}

// Needs a `count` of at least 2, as the spacing divides by count - 1. The first and last lines
// stay exactly on `from` and `to`.
std::vector<float> ChooseAxis(const CitySurface& surface, int count, float from, float to, int axis) {
  std::vector<float> lines;
  for (int k = 0; k < count; ++k) {
    const float even = from + (to - from) * static_cast<float>(k) / static_cast<float>(count - 1);
    if (k == 0 || k == count - 1) {
      lines.push_back(even);
      continue;
    }
    float best = even;
    float bestDepth = std::numeric_limits<float>::max();
    // Nearest shift first, so ties stay close to the even spacing.
    for (int step = 0; step <= 2 * kShiftBand; ++step) {
      // Steps 0, 1, 2, 3, 4 give shifts 0, -1, 1, -2, 2, and step 70 gives 35.
      const int shift = (step % 2 == 0 ? 1 : -1) * ((step + 1) / 2);
      const float depth = CutDepth(surface, even + static_cast<float>(shift), axis);
      // A later candidate must win by more than a millimetre, so rounding noise cannot pull a line
      // away from a nearer, equally good position.
      if (depth < bestDepth - 1e-3f) {
        bestDepth = depth;
        best = even + static_cast<float>(shift);
      }
    }
    lines.push_back(best);
  }
  return lines;
}

}  // namespace

StreetGrid::StreetGrid(const CitySurface& surface) {
  ChooseLines(surface);
  const int nx = static_cast<int>(linesX_.size());
  const int nz = static_cast<int>(linesZ_.size());
  // Sized before `add` runs, which indexes it by node.
  nodeSegments_.resize(static_cast<std::size_t>(nx * nz));
  auto add = [&](int a, int b) {
    segments_.push_back({a, b, true});
    const int index = static_cast<int>(segments_.size()) - 1;
    nodeSegments_[static_cast<std::size_t>(a)].push_back(index);
    nodeSegments_[static_cast<std::size_t>(b)].push_back(index);
  };
  // All north-south stretches come first, then the east-west ones. This order decides which
  // stretch LeaveOutStretchesOverPads tries first and which one Nearest reports on a tie.
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j + 1 < nz; ++j) add(NodeIndex(i, j), NodeIndex(i, j + 1));
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i + 1 < nx; ++i) add(NodeIndex(i, j), NodeIndex(i + 1, j));
  LeaveOutStretchesOverPads(surface);
  CollectStreetsAndJunctions();
}

void StreetGrid::ChooseLines(const CitySurface& surface) {
  linesX_ = ChooseAxis(surface, kLinesX, kMinX, kMaxX, 0);
  linesZ_ = ChooseAxis(surface, kLinesZ, kMinZ, kMaxZ, 1);
}

// Inverse of NodeIndex: with nine z lines, node 23 is i = 23 / 9 = 2, j = 23 % 9 = 5.
glm::vec2 StreetGrid::NodeAt(int node) const {
  const int nz = static_cast<int>(linesZ_.size());
  return {linesX_[static_cast<std::size_t>(node / nz)], linesZ_[static_cast<std::size_t>(node % nz)]};
}

int StreetGrid::Degree(int node) const {
  int degree = 0;
  for (int s : nodeSegments_[static_cast<std::size_t>(node)])
    degree += segments_[static_cast<std::size_t>(s)].kept ? 1 : 0;
  return degree;
}

// Accepts the nodes in either order; out-of-range nodes, nodes that are not neighbours and a
// dropped stretch all give -1.
int StreetGrid::SegmentBetween(int a, int b) const {
  if (a < 0 || b < 0 || a >= static_cast<int>(nodeSegments_.size()) || b >= static_cast<int>(nodeSegments_.size()))
    return -1;
  for (int s : nodeSegments_[static_cast<std::size_t>(a)]) {
    const Segment& seg = segments_[static_cast<std::size_t>(s)];
    if (seg.kept && ((seg.from == a && seg.to == b) || (seg.from == b && seg.to == a))) return s;
  }
  return -1;
}

void StreetGrid::LeaveOutStretchesOverPads(const CitySurface& surface) {
  for (Segment& segment : segments_) {
    const GroundRect carriageway = GroundRect::Along(NodeAt(segment.from), NodeAt(segment.to), kHalfWidth);
    bool overPad = false;
    for (const CitySurface::Pad& pad : surface.pads())
      overPad = overPad || (!pad.repeat && Distance(carriageway, pad.top) < pad.reach);
    if (!overPad) continue;
    segment.kept = false;
    // Dropped one at a time and put back if the rest falls apart, so the graph is connected after
    // each step and a stretch that is the only link stays even over a pad. An earlier drop can
    // make a later stretch indispensable, so the result depends on segment order.
    if (!Connected()) segment.kept = true;
  }
}

// Crossings with no kept stretch are ignored, so a dead end may be dropped whole. A graph with no
// kept stretch counts as not connected, which keeps the last one from being removed.
bool StreetGrid::Connected() const {
  const std::size_t count = nodeSegments_.size();
  std::vector<char> seen(count, 0);
  int start = -1;
  for (std::size_t n = 0; n < count && start < 0; ++n)
    if (Degree(static_cast<int>(n)) > 0) start = static_cast<int>(n);
  if (start < 0) return false;
  std::vector<int> stack{start};
  seen[static_cast<std::size_t>(start)] = 1;
  while (!stack.empty()) {
    const int node = stack.back();
    stack.pop_back();
    for (int s : nodeSegments_[static_cast<std::size_t>(node)]) {
      const Segment& seg = segments_[static_cast<std::size_t>(s)];
      if (!seg.kept) continue;
      const int other = seg.from == node ? seg.to : seg.from;
      if (!seen[static_cast<std::size_t>(other)]) {
        seen[static_cast<std::size_t>(other)] = 1;
        stack.push_back(other);
      }
    }
  }
  for (std::size_t n = 0; n < count; ++n)
    if (Degree(static_cast<int>(n)) > 0 && !seen[n]) return false;
  return true;
}

void StreetGrid::CollectStreetsAndJunctions() {
  const int nx = static_cast<int>(linesX_.size());
  const int nz = static_cast<int>(linesZ_.size());
  // Runs of kept segments along one line: `node(k)` walks the line's nodes in order.
  auto collect = [&](int count, const std::function<int(int)>& node) {
    int runStart = -1;
    for (int k = 0; k + 1 < count; ++k) {
      const bool kept = SegmentBetween(node(k), node(k + 1)) >= 0;
      if (kept && runStart < 0) runStart = k;
      // A run closes at a gap or at the line's last stretch. With nine nodes and only stretch 3-4
      // dropped, k = 3 closes 0 to 3 and k = 7 closes 4 to 8. The start is set just above, so a
      // run made of the last stretch alone is also recorded.
      if (runStart >= 0 && (!kept || k + 2 == count)) {
        const int runEnd = kept ? k + 1 : k;
        streets_.push_back({NodeAt(node(runStart)), NodeAt(node(runEnd)), 2.0f * kHalfWidth});
        runStart = -1;
      }
    }
  };
  for (int i = 0; i < nx; ++i) collect(nz, [&](int k) { return NodeIndex(i, k); });
  for (int j = 0; j < nz; ++j) collect(nx, [&](int k) { return NodeIndex(k, j); });
  for (int n = 0; n < nx * nz; ++n)
    if (Degree(n) >= 3) junctions_.push_back(NodeAt(n));
}

StreetGrid::StreetPoint StreetGrid::Nearest(glm::vec2 xz) const {
  StreetPoint best;
  best.distance = std::numeric_limits<float>::max();
  for (std::size_t s = 0; s < segments_.size(); ++s) {
    if (!segments_[s].kept) continue;
    const glm::vec2 a = NodeAt(segments_[s].from);
    const glm::vec2 b = NodeAt(segments_[s].to);
    // Axis-aligned: clamping each coordinate is the projection.
    const glm::vec2 p = glm::clamp(xz, glm::min(a, b), glm::max(a, b));
    const float d = glm::length(xz - p);
    // Strict comparison: on a crossing, where several stretches are equally near, the lowest
    // segment index wins.
    if (d < best.distance) best = {p, static_cast<int>(s), d};
  }
  return best;
}

std::vector<GroundRect> StreetGrid::Carriageways() const {
  std::vector<GroundRect> out;
  for (const Segment& s : segments_) {
    if (!s.kept) continue;
    GroundRect r = GroundRect::Along(NodeAt(s.from), NodeAt(s.to), kHalfWidth);
    // `half.y` is the half extent along the centreline, so one addition lengthens both ends.
    r.half.y += kHalfWidth;
    out.push_back(r);
  }
  return out;
}

std::vector<glm::vec2> StreetGrid::Route(glm::vec2 fromXZ, glm::vec2 toXZ) const {
  const StreetPoint start = Nearest(fromXZ);
  const StreetPoint goal = Nearest(toXZ);
  if (start.segment < 0 || goal.segment < 0) return {};
  // No crossing lies between them, so the straight line is the route; both points are returned
  // even if they coincide.
  if (start.segment == goal.segment) return {start.point, goal.point};

  // Dijkstra over the crossings plus the two street points.
  const int nodes = static_cast<int>(nodeSegments_.size());
  // The two street points take the ids just after the crossings, so they index `edges`, `cost` and
  // `previous` like any node.
  const int source = nodes;
  const int target = nodes + 1;
  std::vector<std::vector<std::pair<int, float>>> edges(static_cast<std::size_t>(nodes + 2));
  auto link = [&](int a, int b, float length) {
    edges[static_cast<std::size_t>(a)].push_back({b, length});
    edges[static_cast<std::size_t>(b)].push_back({a, length});
  };
  for (const Segment& s : segments_)
    if (s.kept) link(s.from, s.to, glm::length(NodeAt(s.to) - NodeAt(s.from)));
  for (const auto& [point, node] : {std::pair{start, source}, std::pair{goal, target}}) {
    const Segment& s = segments_[static_cast<std::size_t>(point.segment)];
    link(node, s.from, glm::length(point.point - NodeAt(s.from)));
    link(node, s.to, glm::length(point.point - NodeAt(s.to)));
  }
  std::vector<float> cost(edges.size(), std::numeric_limits<float>::max());
  std::vector<int> previous(edges.size(), -1);
  using Entry = std::pair<float, int>;
  // Cost comes first in Entry so that std::greater puts the cheapest on top.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[static_cast<std::size_t>(source)] = 0.0f;
  open.push({0.0f, source});
  while (!open.empty()) {
    const auto [c, node] = open.top();
    open.pop();
    // The queue cannot lower an entry's cost, so improved nodes are pushed again and the outdated
    // entries are skipped here.
    if (c > cost[static_cast<std::size_t>(node)]) continue;
    // Once the target is popped its cost is final, as no length is negative.
    if (node == target) break;
    for (const auto& [next, length] : edges[static_cast<std::size_t>(node)]) {
      if (c + length < cost[static_cast<std::size_t>(next)]) {
        cost[static_cast<std::size_t>(next)] = c + length;
        previous[static_cast<std::size_t>(next)] = node;
        open.push({c + length, next});
      }
    }
  }
  assert(previous[static_cast<std::size_t>(target)] >= 0 && "the street grid is connected");
  // Walked backwards from the goal through `previous`, then reversed; the ends are the points on
  // the centrelines, not the positions passed in.
  std::vector<glm::vec2> route{goal.point};
  for (int node = previous[static_cast<std::size_t>(target)]; node >= 0 && node != source;
       node = previous[static_cast<std::size_t>(node)])
    route.push_back(NodeAt(node));
  route.push_back(start.point);
  std::reverse(route.begin(), route.end());
  // A street point on a crossing would appear twice.
  route.erase(
      std::unique(route.begin(), route.end(), [](glm::vec2 a, glm::vec2 b) { return glm::length(a - b) < 1e-3f; }),
      route.end());
  return route;
}

}  // namespace content::city
