/*
 * Drives every placed car one step at a time: list the cars by lane, extend each car's route, scan
 * ahead for limits, then back up or change speed, move and pose. The lane lists are a snapshot
 * taken before the cars move, so a car later in the loop sees an earlier one at its old position
 * but with its new speed. Right of way at junctions rests on a count of claims per movement,
 * shared by all cars: a claim raises it and Release lowers it, so a claim dropped in any other way
 * would block the crossing movements. Route choices and placement draw on one seeded generator, so
 * the order of calls affects the result.
 */
#include "platform/traffic/TrafficSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform::traffic {

namespace {

// Plan view: world z becomes y, so a .y on these vectors is a distance along z, not a height.
glm::vec2 Ground(glm::vec3 v) { return {v.x, v.z}; }

// The search by tag is repeated at this interval while no car to avoid is known.
constexpr float kLookupSeconds = 0.5f;
constexpr float kPutBackSeconds = 0.5f;
constexpr float kClearOfOthers = 30.0f;  // a car is put only this far from any other on its lane
constexpr float kFromLaneEnds = 20.0f;   // and not so near a junction
constexpr float kSightCos = 0.34f;       // cos 70°

}  // namespace

// The car joins with lane -1, and Step and PutBack skip it until LayOut gives it a place.
void TrafficSystem::AddCar(SceneObject& root, float length, float width) {
  Car car;
  car.object = root;
  // Without a minimum length the two axle points in Pose could coincide and the car would lose its
  // heading.
  car.length = std::max(length, 1.0f);
  car.width = std::max(width, 0.5f);
  cars_.push_back(std::move(car));
}

// Seeding comes first because LayOut already draws lanes, positions and routes from the generator.
void TrafficSystem::Start() {
  random_.Seed(seed);
  FindAvoided();
  LayOut(haveAvoided_ ? avoidedAt_ : focusAtStart);
}

void TrafficSystem::Update() { Step(time().deltaTime()); }

// The tag is searched only while no object is held; otherwise this just refreshes position and
// heading, which Step relies on every step.
void TrafficSystem::FindAvoided() {
  if (!avoided_ && !avoidTag.empty()) {
    if (SceneObject* found = FindWithTag(avoidTag)) avoided_ = *found;
  }
  haveAvoided_ = static_cast<bool>(avoided_);
  if (!haveAvoided_) return;
  const Transform& t = avoided_->transform();
  avoidedAt_ = Ground(t.position());
  const glm::vec2 f = Ground(t.forward());
  // Pointing almost straight up or down, the car has no usable ground heading, so the last one is
  // kept.
  if (glm::length(f) > 1e-4f) avoidedForward_ = glm::normalize(f);
}

// Starts from nothing: claims and counts are cleared together, so the Release inside Place finds
// no stale claim to subtract. A car that fits neither near nor far keeps lane -1 and is not
// driven.
void TrafficSystem::LayOut(glm::vec2 focus) {
  if (!network) return;
  holders_.assign(static_cast<std::size_t>(network->laneCount()), 0);
  for (Car& car : cars_) {
    car.lane = -1;
    car.claimed = -1;
  }
  Occupancy();
  for (Car& car : cars_) {
    // Near the focus first; farther out when the streets near it are full.
    if (!Place(car, focus, 25.0f, appearTo, false)) Place(car, focus, 25.0f, 3.0f * appearTo, false);
    // Refreshed after each car, or the next one could be put on top of it.
    Occupancy();
  }
}

void TrafficSystem::Occupancy() {
  if (!network) return;
  onLane_.resize(static_cast<std::size_t>(network->laneCount()));
  for (auto& list : onLane_) list.clear();
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    const Car& car = cars_[i];
    if (car.lane < 0) continue;
    // One car may be in two lists: 4.5 m long at s = 1, it is listed here at 1 and, as 1 < 2.25,
    // also on its previous 12 m lane at 13. Cars following it through the movement thus still see
    // its tail.
    onLane_[static_cast<std::size_t>(car.lane)].emplace_back(car.s, static_cast<int>(i));
    // A car just out of a movement still stands partly in it.
    if (car.previousLane >= 0 && car.s < 0.5f * car.length)
      onLane_[static_cast<std::size_t>(car.previousLane)].emplace_back(network->lane(car.previousLane).length() + car.s,
                                                                       static_cast<int>(i));
  }
  // The scans depend on this order: the first entry past a position is the nearest car ahead.
  for (auto& list : onLane_) std::sort(list.begin(), list.end());
}

// Keeps three lanes planned beyond the current one, fewer at a dead end. The car must already be
// on a lane.
void TrafficSystem::ExtendPlan(Car& car) {
  while (car.plan.size() < 3) {
    const int last = car.plan.empty() ? car.lane : car.plan.back();
    const TrafficNetwork::Lane& lane = network->lane(last);
    if (lane.next.empty()) return;
    float total = 0.0f;
    for (float w : lane.weights) total += w;
    float pick = random_.Range(0.0f, total);
    std::size_t chosen = 0;
    // With weights 1 and 3 and a pick of 2.5, the first lane is passed (2.5 is not below 1) and
    // the second is taken. The last lane needs no test, so rounding in the sum cannot run past the
    // end.
    for (; chosen + 1 < lane.next.size(); ++chosen) {
      if (pick < lane.weights[chosen]) break;
      pick -= lane.weights[chosen];
    }
    car.plan.push_back(lane.next[chosen]);
  }
}

// k = 0 is the current lane, k = 1 the first planned one; -1 marks the end of the plan and ends
// the callers' walks.
int TrafficSystem::LaneAhead(const Car& car, int k) const {
  if (k == 0) return car.lane;
  return k - 1 < static_cast<int>(car.plan.size()) ? car.plan[static_cast<std::size_t>(k - 1)] : -1;
}

// The distance d counts from the car's centre and may be negative, reaching back into one previous
// lane: s = 2 and d = -3 after a 12 m lane gives 11 m along that lane.
glm::vec3 TrafficSystem::PointAlong(const Car& car, float d) const {
  float s = car.s + d;
  if (s < 0.0f && car.previousLane >= 0)
    return network->PointAt(car.previousLane, network->lane(car.previousLane).length() + s);
  // At s = 10 on a 12 m lane, d = 5 gives 15, which becomes 3 m on the next lane. At the end of
  // the plan the point stays at the last lane's end.
  for (int k = 0;; ++k) {
    const int lane = LaneAhead(car, k);
    const int following = LaneAhead(car, k + 1);
    const float length = network->lane(lane).length();
    if (s <= length || following < 0) return network->PointAt(lane, s);
    s -= length;
  }
}

bool TrafficSystem::AvoidedNearJunction(int junction) const {
  if (!haveAvoided_ || junction < 0) return false;
  const TrafficNetwork::Junction& j = network->junctions()[static_cast<std::size_t>(junction)];
  const glm::vec2 rel = avoidedAt_ - j.centre;
  // In the box, or its footprint reaching into it.
  const glm::vec2 reach = j.halfSize + glm::vec2(avoidHalfSize.y + 0.5f);
  if (std::abs(rel.x) < reach.x && std::abs(rel.y) < reach.y) return true;
  // Driving towards it and close.
  const float speed = glm::length(avoidedVelocity_);
  // Below this speed it counts as standing, which also keeps the division by speed away from zero.
  if (speed < 1.0f) return false;
  const float distance = glm::length(rel);
  const glm::vec2 towards = -rel / std::max(distance, 1e-3f);
  // The reach grows with speed: for a 7 by 7 m half size at 5 m/s it is 9.9 + 6 + 10 = 25.9 m. The
  // dot product limits the heading to within 60° of the centre.
  return distance < glm::length(j.halfSize) + 6.0f + 2.0f * speed && glm::dot(avoidedVelocity_ / speed, towards) > 0.5f;
}

// Returns how far the car can travel before its front enters the padded footprint, or 1e30 when it
// does not within the lookahead.
float TrafficSystem::AvoidedOnPath(const Car& car, float lookahead) const {
  if (!haveAvoided_) return 1e30f;
  const glm::vec3 here = PointAlong(car, 0.0f);
  // A cheap rejection before the sampling below; the 8 m must cover the footprint with its
  // margins, 6.75 m fore and aft at the default size.
  if (glm::distance(Ground(here), avoidedAt_) > lookahead + car.length + 8.0f) return 1e30f;
  const glm::vec2 f = avoidedForward_;
  // Perpendicular to the heading, so offsets split into sideways (r) and lengthways (f) parts.
  const glm::vec2 r{f.y, -f.x};
  // Only a car ahead is in the way: one behind (come up to its back) is not.
  const glm::vec2 forward = Ground(PointAlong(car, 0.5f)) - Ground(here);
  if (glm::dot(avoidedAt_ - Ground(here), forward) <= 0.0f) return 1e30f;
  // The car's front, every half metre of its way. The room kept before and behind the avoided car
  // is for a car driving the way it points (a queue behind it, a car it is pulling out in front of);
  // crossing its nose or tail, as past a car parked at the kerb, the room at its sides will do.
  glm::vec2 previous = Ground(PointAlong(car, 0.5f * car.length));
  for (float d = 0.0f; d <= lookahead; d += 0.5f) {
    const glm::vec2 front = Ground(PointAlong(car, d + 0.5f * car.length));
    const glm::vec2 step = front - previous;
    previous = front;
    const float along = glm::length(step) > 1e-4f ? std::abs(glm::dot(step / glm::length(step), f)) : 1.0f;
    // At the default sizes a 1.9 m wide car is kept 3.3 m off the centre sideways; lengthways it
    // is 6.75 m when driving along the footprint and 3.95 m when crossing it. The absolute value
    // above treats both directions of travel alike.
    const glm::vec2 half = avoidHalfSize + glm::vec2(0.5f * car.width + kAvoidSideMargin,
                                                     along > 0.7f ? kAvoidEndMargin : kAvoidSideMargin);
    const glm::vec2 rel = front - avoidedAt_;
    if (std::abs(glm::dot(rel, r)) < half.x && std::abs(glm::dot(rel, f)) < half.y) return d;
  }
  return 1e30f;
}

// Only answers the question; LookAhead makes the claim, and must set askingSince before calling.
bool TrafficSystem::MayEnter(int index, const Car& car, int movement) const {
  const TrafficNetwork::Lane& m = network->lane(movement);
  auto conflicts = [&m](int other) {
    return std::find(m.conflicts.begin(), m.conflicts.end(), other) != m.conflicts.end();
  };
  for (int other : m.conflicts)
    if (holders_[static_cast<std::size_t>(other)] > 0) return false;
  // First come, first served: a car that has waited longer for a movement crossing this one goes first.
  for (std::size_t j = 0; j < cars_.size(); ++j) {
    const Car& o = cars_[j];
    // Cars that begin asking in the same step share one clock value, so the lower index goes
    // first; without that tie-break both would pass this test.
    if (static_cast<int>(j) == index || o.askingFor < 0 || !conflicts(o.askingFor)) continue;
    if (o.askingSince < car.askingSince || (o.askingSince == car.askingSince && static_cast<int>(j) < index))
      return false;
  }
  if (AvoidedNearJunction(m.junction)) return false;
  // Room where it comes out: the last car on the lane it turns into is a car's length and a gap on.
  for (int exit : m.next) {
    // For a 4.5 m car the exit needs 4.5 + 2.5 + 1 = 8 m free: another 4.5 m car at s = 10 has its
    // back at 7.75, so entry is refused. Each exit of the movement is tested, not just the planned
    // one.
    for (const auto& [s, other] : onLane_[static_cast<std::size_t>(exit)]) {
      if (other == index) continue;
      const Car& o = cars_[static_cast<std::size_t>(other)];
      if (s - 0.5f * o.length < car.length + kMinGap + 1.0f) return false;
      break;
    }
  }
  return true;
}

// Walks the current and planned lanes, tightening free distance and allowed speed at each
// obstacle. It also changes state: claims, requests and amber decisions are made here, so it runs
// once per car per step.
TrafficSystem::Ahead TrafficSystem::LookAhead(int index, Car& car) {
  Ahead ahead;
  const float v = car.speed;
  // Braking distance plus a reserve: a 4.5 m car at 11 m/s looks 10 + 4.5 + 20.2 = 34.7 m ahead.
  const float lookahead = 10.0f + car.length + v * v / (2.0f * kBrake);
  // The allowed speed is one from which planned braking still reaches the leader's speed within
  // the free distance: 6 m behind a standing obstacle gives 6 m/s, 6 m behind a leader doing 8 m/s
  // gives 10.
  auto limit = [&](float free, float leaderSpeed) {
    ahead.free = std::min(ahead.free, free);
    ahead.allowed =
        std::min(ahead.allowed, std::sqrt(leaderSpeed * leaderSpeed + 2.0f * kBrake * std::max(free, 0.0f)));
  };
  ahead.allowed = network->lane(car.lane).speed;

  // Negative at first: at s = 30 it is -30, so a stop at 50 lies 20 m from the centre.
  float offset = -car.s;  // from the car's centre to the start of lane k
  for (int k = 0;; ++k) {
    const int laneIndex = LaneAhead(car, k);
    if (laneIndex < 0 || offset > lookahead) break;
    const TrafficNetwork::Lane& lane = network->lane(laneIndex);
    if (k > 0) {
      // Slow for the lane ahead (a turn) before reaching it.
      ahead.allowed =
          std::min(ahead.allowed, std::sqrt(lane.speed * lane.speed + 2.0f * kBrake * std::max(offset - 1.0f, 0.0f)));
      // A junction: enter only with its movement claimed.
      if (lane.junction >= 0 && car.claimed != laneIndex) {
        const float toEntry = offset - 0.5f * car.length;
        // At 11 m/s this is 24.2 m. Claiming earlier would hold up crossing traffic for longer,
        // and the car can still stop from here.
        if (toEntry > v * v / (2.0f * kBrake) + 4.0f) break;  // not yet: decided nearer
        // The time is set once per request, so the car keeps its place in the queue while it
        // waits.
        if (car.askingFor != laneIndex) {
          car.askingFor = laneIndex;
          car.askingSince = clock_;
        }
        // A car holds one claim at a time, so it cannot take the next junction until the last is
        // released. The count rises at once, so cars later in this step already see it.
        if (car.claimed < 0 && MayEnter(index, car, laneIndex)) {
          car.claimed = laneIndex;
          car.askingFor = -1;
          ++holders_[static_cast<std::size_t>(laneIndex)];
        } else {
          limit(toEntry - 0.3f, 0.0f);
          break;
        }
      }
    }
    // The nearest car ahead on this lane.
    bool leader = false;
    for (const auto& [s, other] : onLane_[static_cast<std::size_t>(laneIndex)]) {
      if (other == index || (k == 0 && s <= car.s)) continue;
      const Car& o = cars_[static_cast<std::size_t>(other)];
      // Centre distance becomes bumper gap: 20 m between two 4.5 m cars leaves 20 - 4.5 - 2.5 = 13
      // m.
      limit(offset + s - 0.5f * (car.length + o.length) - kMinGap, o.speed);
      leader = true;
      break;
    }
    // Stops whose light is not green.
    bool stopping = false;
    for (std::size_t n = 0; n < lane.stops.size(); ++n) {
      const TrafficNetwork::Stop& stop = lane.stops[n];
      const float front = offset + stop.s - 0.5f * car.length;
      if (front < -0.3f) continue;  // already over the line
      const TrafficLight* light = stop.light.get();
      if (light == nullptr || light->phase() == SignalPhase::Green) {
        // Forgetting the decision on green lets the next amber be judged afresh.
        if (car.amberLane == laneIndex && car.amberStop == static_cast<int>(n)) car.amberLane = -1;
        continue;
      }
      if (light->phase() == SignalPhase::Amber) {
        if (car.amberLane != laneIndex || car.amberStop != static_cast<int>(n)) {
          car.amberLane = laneIndex;
          car.amberStop = static_cast<int>(n);
          // Decided once per amber, since the braking needed changes as the car nears the line and
          // the choice could flip. At 11 m/s with 15 m left it needs 4.03 m/s², above 3.5, and
          // goes on; with 20 m left it needs 3.03 and stops.
          car.amberGo = v * v / (2.0f * std::max(front, 0.01f)) > kAmberComfort;
        }
        if (car.amberGo) continue;
      }
      limit(front - 0.3f, 0.0f);
      stopping = true;
    }
    if (stopping) {
      // Waiting at a light, it gives up the way on it had claimed or asked for.
      const int beyond = LaneAhead(car, k + 1);
      if (beyond >= 0 && car.claimed == beyond && car.lane != beyond) Release(car);
      if (beyond >= 0 && car.askingFor == beyond) car.askingFor = -1;
      break;
    }
    // Tested after the stops, as a stop line may be nearer than the leader. Ending here also keeps
    // a queued car from asking for the junction beyond its leader.
    if (leader) break;
    offset += lane.length();
  }
  const float player = AvoidedOnPath(car, lookahead);
  if (player < 1e29f) {
    // The path is sampled every half metre, so the first sample inside may be that far past the
    // edge.
    limit(player - 0.5f, 0.0f);
    ahead.avoidedInTheWay = player < 1.5f;
  }
  return ahead;
}

// Besides answering, it flags a blocking car, which reads the flag on its own turn and may flag
// the one behind it, so the request passes down a queue.
bool TrafficSystem::RoomBehind(int index, const Car& car, float metres) {
  // Within its own lane only, never back into a junction.
  if (network->lane(car.lane).junction >= 0 || car.s - metres < 0.5f * car.length + 1.0f) return false;
  for (const auto& [s, other] : onLane_[static_cast<std::size_t>(car.lane)]) {
    if (other == index || s >= car.s) continue;
    Car& o = cars_[static_cast<std::size_t>(other)];
    // Two 4.5 m cars must remain 7 m apart between centres after the move.
    if (car.s - metres - s < 0.5f * (car.length + o.length) + kMinGap) {
      o.makeRoom = true;
      return false;
    }
  }
  return true;
}

// Harmless without a claim. The bounds and the floor at zero cover a claim older than the count
// table, which Step rebuilds when the number of lanes changes.
void TrafficSystem::Release(Car& car) {
  if (car.claimed >= 0 && car.claimed < static_cast<int>(holders_.size()))
    holders_[static_cast<std::size_t>(car.claimed)] = std::max(0, holders_[static_cast<std::size_t>(car.claimed)] - 1);
  car.claimed = -1;
}

void TrafficSystem::Move(Car& car, float ds) {
  car.s += ds;
  // The remainder carries over: 11.9 + 0.3 on a 12 m lane leaves 0.2 on the next. The loop covers
  // lanes shorter than one step.
  while (car.s >= network->lane(car.lane).length() && !car.plan.empty()) {
    car.s -= network->lane(car.lane).length();
    car.previousLane = car.lane;
    car.lane = car.plan.front();
    car.plan.erase(car.plan.begin());
    if (network->lane(car.lane).junction >= 0 && car.claimed != car.lane) {
      // Only a claimed movement is entered; a car put here by hand claims it now.
      Release(car);
      car.claimed = car.lane;
      ++holders_[static_cast<std::size_t>(car.lane)];
    }
  }
  // Out of a movement once its back is clear of it.
  if (car.claimed >= 0 && car.claimed == car.previousLane && car.s > 0.5f * car.length + 1.0f) Release(car);
  // With no lane left to go on to, the car stays at the end of this one.
  const float length = network->lane(car.lane).length();
  car.s = std::min(car.s, length);
}

// Heading comes from two points on the path, 0.3 of a length before and behind the centre, so the
// car turns gradually through a bend in the polyline instead of snapping at its corner. Yaw 0
// faces +z.
void TrafficSystem::Pose(Car& car) const {
  SceneObject* object = car.object.get();
  if (object == nullptr) return;
  const float axle = 0.3f * car.length;
  const glm::vec3 centre = PointAlong(car, 0.0f);
  const glm::vec3 front = PointAlong(car, axle), back = PointAlong(car, -axle);
  glm::vec3 d = front - back;
  d.y = 0.0f;
  const float yaw = glm::length(d) > 1e-4f ? std::atan2(d.x, d.z) : 0.0f;
  object->transform().SetPositionAndRotation(centre, glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

// Tries up to 64 random spots on road lanes. On failure the car is left as it was; on success the
// caller must refresh Occupancy before another car is placed.
bool TrafficSystem::Place(Car& car, glm::vec2 focus, float from, float to, bool outOfSight) {
  const int lanes = network->laneCount();
  if (lanes == 0) return false;
  // Left at zero, this switches off the sight test below.
  glm::vec2 sight{0.0f};
  if (outOfSight && viewer) {
    sight = Ground(viewer->transform().forward());
    if (glm::length(sight) > 1e-4f) sight = glm::normalize(sight);
  }
  for (int attempt = 0; attempt < 64; ++attempt) {
    const int laneIndex = random_.Range(0, lanes);
    const TrafficNetwork::Lane& lane = network->lane(laneIndex);
    // A 4.5 m car needs a lane of at least 44.5 m, which also keeps the range drawn below from
    // being empty.
    if (lane.junction >= 0 || lane.length() < 2.0f * kFromLaneEnds + car.length) continue;
    const float s = random_.Range(kFromLaneEnds, lane.length() - kFromLaneEnds);
    const glm::vec2 at = Ground(network->PointAt(laneIndex, s));
    const float distance = glm::distance(at, focus);
    if (distance < from || distance > to) continue;
    if (glm::length(sight) > 0.0f && glm::dot(glm::normalize(at - focus), sight) > kSightCos) continue;
    bool clear = true;
    for (const auto& [os, other] : onLane_[static_cast<std::size_t>(laneIndex)])
      if (std::abs(os - s) < kClearOfOthers) clear = false;
    if (!clear) continue;
    // The old claim goes before the lane changes, or its junction would stay blocked by a car that
    // is elsewhere.
    Release(car);
    car.lane = laneIndex;
    // Otherwise its tail would be listed on, and its path traced back into, a lane it did not come
    // from.
    car.previousLane = -1;
    car.s = s;
    car.speed = 0.6f * lane.speed;
    car.plan.clear();
    car.amberLane = -1;
    car.askingFor = -1;
    car.stoppedSeconds = 0.0f;
    ExtendPlan(car);
    Pose(car);
    return true;
  }
  return false;
}

void TrafficSystem::PutBack(glm::vec2 focus) {
  for (Car& car : cars_) {
    // A car with a claim is in a junction, about to enter or just clearing it, so it is left to
    // finish.
    if (car.lane < 0 || car.claimed >= 0) continue;
    if (glm::distance(Ground(network->PointAt(car.lane, car.s)), focus) <= keepWithin) continue;
    // When no spot is found the car drives on and is tried again at the next pass.
    if (Place(car, focus, appearFrom, appearTo, true)) {
      ++car.relocations;
      ++relocations_;
      Occupancy();
    }
  }
}

void TrafficSystem::Step(float dt) {
  // A zero dt has to stop here, as speeds below are found by dividing by it.
  if (!network || dt <= 0.0f) return;
  clock_ += dt;
  if (holders_.size() != static_cast<std::size_t>(network->laneCount()))
    holders_.assign(static_cast<std::size_t>(network->laneCount()), 0);

  lookupTimer_ += dt;
  if (!avoided_ && lookupTimer_ >= kLookupSeconds) {
    lookupTimer_ = 0.0f;
    FindAvoided();
  }
  if (avoided_) {
    // Velocity comes from two successive positions. A car found just above has already been read
    // once, so both are equal and it starts at zero instead of showing a jump.
    const glm::vec2 before = avoidedAt_;
    const bool had = haveAvoided_;
    FindAvoided();
    avoidedVelocity_ = had ? (avoidedAt_ - before) / dt : glm::vec2(0.0f);
  } else {
    haveAvoided_ = false;
  }

  // Must come before PutBack and the car loop, which both read these lists.
  Occupancy();
  putBackTimer_ += dt;
  if (haveAvoided_ && putBackTimer_ >= kPutBackSeconds) {
    putBackTimer_ = 0.0f;
    PutBack(avoidedAt_);
  }

  for (std::size_t i = 0; i < cars_.size(); ++i) {
    Car& car = cars_[i];
    if (car.lane < 0) continue;
    ExtendPlan(car);
    const Ahead ahead = LookAhead(static_cast<int>(i), car);
    // The request lasts for one turn, so the car in front has to repeat it each step. A car still
    // rolling does not act on it.
    const bool asked = car.makeRoom && car.speed < 0.05f;
    car.makeRoom = false;
    if (((ahead.avoidedInTheWay && car.stoppedSeconds > kBackUpAfter && car.backedUp < kBackUpMost) || asked) &&
        RoomBehind(static_cast<int>(i), car, kBackUpSpeed * dt)) {
      // Out of the way of the avoided car, slowly.
      const float back = kBackUpSpeed * dt;
      // Move is not needed: RoomBehind has made sure the car stays within its lane.
      car.s -= back;
      car.backedUp += back;
      car.speed = 0.0f;
      // The time goes on counting while it reverses, so backing up continues without a fresh wait
      // each step.
      car.stoppedSeconds += dt;
      Pose(car);
      continue;
    }
    // The 25 m allowance is restored once the way is clear.
    if (!ahead.avoidedInTheWay && !asked) car.backedUp = 0.0f;
    float v = car.speed;
    const float allowed = ahead.free <= 0.0f ? 0.0f : ahead.allowed;
    // Speed changes by a bounded amount: from 10 m/s with 9 allowed and dt = 0.05, emergency
    // braking gives 9.6, not 9.
    if (v > allowed)
      v = std::max(allowed, v - kEmergency * dt);
    else
      v = std::min(allowed, v + kAccel * dt);
    float ds = v * dt;
    // Never past what is free ahead, whatever the speed.
    if (ds > ahead.free) {
      // With 0.1 m free and dt = 0.05, a car at 6 m/s moves 0.1 m instead of 0.3 and its speed
      // becomes 2 m/s.
      ds = std::max(ahead.free, 0.0f);
      v = ds / dt;
    }
    car.speed = v;
    car.stoppedSeconds = v < 0.05f ? car.stoppedSeconds + dt : 0.0f;
    Move(car, ds);
    Pose(car);
  }
}

}  // namespace platform::traffic

namespace platform::traffic {

// A car with a lane has been through LayOut, so the per-lane tables read below exist.
std::string TrafficSystem::Describe(int index) const {
  if (index < 0 || index >= static_cast<int>(cars_.size()) || !network) return "no such car";
  const Car& car = cars_[static_cast<std::size_t>(index)];
  if (car.lane < 0) return "not on the road";
  // Rounds to tenths, then cuts the text: 12.34 becomes 12.3 and prints as 12.300.
  auto number = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 10.0f)) / 10.0f).substr(0, 6); };
  std::string text = "car " + std::to_string(index) + " on lane " + std::to_string(car.lane) + " at " + number(car.s) +
                     " of " + number(network->lane(car.lane).length()) + " m, " + number(car.speed) + " m/s, still " +
                     number(car.stoppedSeconds) + " s";
  if (!car.plan.empty()) {
    const int next = car.plan.front();
    text += ", next lane " + std::to_string(next) + " (junction " + std::to_string(network->lane(next).junction) + ")";
    for (int other : network->lane(next).conflicts)
      if (holders_[static_cast<std::size_t>(other)] > 0) text += ", crossing lane " + std::to_string(other) + " held";
  }
  text += ", claimed " + std::to_string(car.claimed) + ", asking for " + std::to_string(car.askingFor);
  for (std::size_t j = 0; j < cars_.size(); ++j)
    if (static_cast<int>(j) != index && cars_[j].askingFor >= 0 && !car.plan.empty() &&
        std::find(network->lane(car.plan.front()).conflicts.begin(), network->lane(car.plan.front()).conflicts.end(),
                  cars_[j].askingFor) != network->lane(car.plan.front()).conflicts.end())
      text += ", car " + std::to_string(j) + " asked first for " + std::to_string(cars_[j].askingFor) + " (on lane " +
              std::to_string(cars_[j].lane) + ")";
  // Listed positions date from the last Occupancy while car.s is current, so the gap shown can be
  // a step out of date.
  for (const auto& [s, other] : onLane_[static_cast<std::size_t>(car.lane)])
    if (other != index && s > car.s) {
      text += ", car " + std::to_string(other) + " ahead at " + number(s);
      break;
    }
  return text;
}

}  // namespace platform::traffic
