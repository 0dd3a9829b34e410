#include "autodrive/PathDriver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/traffic/TrafficLight.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/ContentNames.h"

namespace autodrive {

namespace {

glm::vec2 Ground(const glm::vec3& v) { return {v.x, v.z}; }

float SignedAngle(glm::vec2 from, glm::vec2 to) {
  // Positive when `to` lies to the right of `from` (a right turn in yaw terms).
  const float cross = from.y * to.x - from.x * to.y;
  return std::atan2(cross, glm::dot(from, to));
}

}  // namespace

void PathDriver::Attach(platform::SceneObject& carRoot) {
  car_ = carRoot;
  controller_ = carRoot.GetComponent<platform::vehicle::CarController>();
  for (int i = 0; i < 4; ++i) markers_[static_cast<std::size_t>(i)] = carRoot.FindChild(state::kWheelMarkerNames[i]);
  platform::Ref<PathDriver> self = *this;
  if (controller_) {
    playerGas_ = std::move(controller_->gasPedal);
    playerBrake_ = std::move(controller_->brakePedal);
    playerSteer_ = std::move(controller_->steeringSource);
    controller_->gasPedal = [self] { return self ? self->gas : 0.0f; };
    controller_->brakePedal = [self] { return self ? self->brake : 0.0f; };
    controller_->steeringSource = [self] { return self ? self->steer : 0.0f; };
  }
}

void PathDriver::Detach() {
  Release();
  if (platform::vehicle::CarController* controller = controller_.get()) {
    controller->gasPedal = std::move(playerGas_);
    controller->brakePedal = std::move(playerBrake_);
    controller->steeringSource = std::move(playerSteer_);
  }
  playerGas_ = playerBrake_ = playerSteer_ = {};
  controller_ = {};
  car_ = {};
}

void PathDriver::Follow(std::vector<glm::vec2> pathXZ, float cruiseKmh) {
  path_ = std::move(pathXZ);
  arc_.assign(path_.size(), 0.0f);
  for (std::size_t i = 1; i < path_.size(); ++i) arc_[i] = arc_[i - 1] + glm::distance(path_[i - 1], path_[i]);
  cruiseKmh_ = cruiseKmh;
  progress_ = 0.0f;
  blockedFor_ = 0.0f;
  mode_ = path_.size() >= 2 ? Mode::Forward : Mode::Idle;
}

void PathDriver::ReverseBy(float metres) {
  reverseFrom_ = Ground(CarCentre());
  reverseAxis_ = -HeadingVector(CarHeading());
  reverseMetres_ = metres;
  mode_ = Mode::Reverse;
}

void PathDriver::TurnOnLock(bool forward, float steerLock, float degrees, float maxMetres, bool waitForClearStreet) {
  turnForward_ = forward;
  turnWaits_ = waitForClearStreet;
  turnSteer_ = std::clamp(steerLock, -1.0f, 1.0f);
  turnFrom_ = CarHeading();
  turnDegrees_ = std::abs(degrees);
  turnMetres_ = maxMetres;
  turnStart_ = Ground(CarCentre());
  mode_ = Mode::Turn;
}

void PathDriver::Release() {
  gas = brake = steer = 0.0f;
  mode_ = Mode::Idle;
}

glm::vec3 PathDriver::CarCentre() const {
  glm::vec3 sum{0.0f};
  int n = 0;
  for (const auto& m : markers_)
    if (m) {
      sum += m->transform().position();
      ++n;
    }
  if (n == 0) return car_ ? car_->transform().position() : glm::vec3(0.0f);
  return sum / static_cast<float>(n);
}

float PathDriver::CarHeading() const {
  if (!car_) return 0.0f;
  const glm::vec3 f = car_->transform().forward();
  return HeadingOf({f.x, f.z});
}

float PathDriver::SpeedKmh() const {
  if (!car_) return 0.0f;
  const auto* body = car_->GetComponent<platform::vehicle::VehicleBody>();
  return body != nullptr ? body->forwardSpeedKmh() : 0.0f;
}

glm::vec2 PathDriver::PointAt(float s) const {
  if (path_.empty()) return {};
  if (s <= 0.0f) return path_.front();
  if (s >= arc_.back()) {
    // Beyond the end, continue straight so the lookahead always has a point ahead.
    const glm::vec2 dir = glm::normalize(path_.back() - path_[path_.size() - 2]);
    return path_.back() + dir * (s - arc_.back());
  }
  const auto it = std::upper_bound(arc_.begin(), arc_.end(), s);
  const std::size_t i = static_cast<std::size_t>(it - arc_.begin());
  const float t = (s - arc_[i - 1]) / std::max(arc_[i] - arc_[i - 1], 1e-4f);
  return path_[i - 1] + (path_[i] - path_[i - 1]) * t;
}

float PathDriver::CurvatureAhead(float s, float span) const {
  // Largest heading change per metre over 2 m windows between s and s + span.
  float worst = 0.0f;
  for (float a = s; a < s + span; a += 1.0f) {
    const glm::vec2 p0 = PointAt(a), p1 = PointAt(a + 1.0f), p2 = PointAt(a + 2.0f);
    if (glm::distance(p0, p1) < 1e-3f || glm::distance(p1, p2) < 1e-3f) continue;
    worst = std::max(worst, std::abs(SignedAngle(p1 - p0, p2 - p1)));
  }
  return worst;  // radians per metre (windows are 1 m apart)
}

GroundPose PathDriver::CarPose() const {
  const glm::vec3 c = CarCentre();
  return {{c.x, c.z}, CarHeading()};
}

void PathDriver::Update() { Drive(time().deltaTime()); }

void PathDriver::Drive(float dt) {
  if (!car_ || !controller_) return;
  switch (mode_) {
    case Mode::Idle: gas = brake = steer = 0.0f; break;
    case Mode::Forward: DriveForward(dt); break;
    case Mode::Reverse: DriveReverse(); break;
    case Mode::Turn: DriveTurn(); break;
    case Mode::Holding: Hold(); break;
  }
}

void PathDriver::Hold() {
  // Both pedals fully down: in either gear the brake wins and the automatic gearbox keeps its gear.
  gas = 1.0f;
  brake = 1.0f;
  steer = 0.0f;
}

const platform::traffic::TrafficSystem* PathDriver::Traffic() const {
  if (!trafficFound_) {
    trafficFound_ = true;
    if (platform::SceneObject* o = Find("Traffic"))
      if (auto* system = o->GetComponent<platform::traffic::TrafficSystem>()) traffic_ = *system;
  }
  return traffic_.get();
}

namespace {

// Whether `p` lies within `margin` of a traffic car's footprint.
bool InFootprint(const platform::traffic::TrafficSystem::Car& car, glm::vec2 p, float margin) {
  const platform::Transform& t = car.object->transform();
  const glm::vec2 f = glm::normalize(Ground(t.forward())), r(f.y, -f.x);
  const glm::vec2 rel = p - Ground(t.position());
  return std::abs(glm::dot(rel, f)) < 0.5f * car.length + margin &&
         std::abs(glm::dot(rel, r)) < 0.5f * car.width + margin;
}

constexpr float kCarHalfLength = 2.4f, kCarHalfWidth = 1.0f;  // the player's car, about

}  // namespace

bool PathDriver::TrafficInTheWay(bool forward, float metres) const {
  const platform::traffic::TrafficSystem* system = Traffic();
  if (system == nullptr) return false;
  const glm::vec2 centre = Ground(CarCentre()), f = HeadingVector(CarHeading()), r(f.y, -f.x);
  const glm::vec2 way = forward ? f : -f;
  for (const platform::traffic::TrafficSystem::Car& other : system->cars()) {
    if (!other.object || glm::distance(Ground(other.object->transform().position()), centre) > 12.0f) continue;
    for (float d = 0.0f; d <= metres; d += 0.25f)
      for (float across = -1.0f; across <= 1.0f; across += 0.5f)
        if (InFootprint(other, centre + way * (kCarHalfLength + d) + r * (across * kCarHalfWidth), 0.3f)) {
          blockedBy = "a traffic car in the way at " + std::to_string(other.object->transform().position().x) + ", " +
                      std::to_string(other.object->transform().position().z);
          return true;
        }
  }
  return false;
}

bool PathDriver::StreetClearForTurn(bool left, float reach) const {
  const platform::traffic::TrafficSystem* system = Traffic();
  if (system == nullptr) return true;
  const glm::vec2 centre = Ground(CarCentre()), f = HeadingVector(CarHeading());
  const glm::vec2 side = left ? glm::vec2(-f.y, f.x) : glm::vec2(f.y, -f.x);
  // The ground a turn across the street covers: from the car's middle to well ahead of it, and from
  // its outer side across both lanes.
  constexpr float kBehind = 1.0f, kAhead = 10.0f, kOut = 1.5f, kAcross = 9.0f;
  const glm::vec2 boxCentre = centre + f * (0.5f * (kAhead - kBehind)) + side * (0.5f * (kAcross - kOut));
  for (const platform::traffic::TrafficSystem::Car& other : system->cars()) {
    if (!other.object) continue;
    const glm::vec2 at = Ground(other.object->transform().position());
    if (glm::distance(at, centre) > reach + 10.0f) continue;
    bool inBox = false;
    for (float a = -kBehind; a <= kAhead && !inBox; a += 0.5f)
      for (float b = -kOut; b <= kAcross && !inBox; b += 0.5f)
        inBox = InFootprint(other, centre + f * a + side * b, 0.5f);
    const glm::vec2 towards = boxCentre - at;
    const bool coming = other.speed > 0.3f && glm::length(towards) < reach &&
                        glm::dot(glm::normalize(Ground(other.object->transform().forward())), towards) > 0.0f;
    if (inBox || coming) {
      blockedBy = std::string(inBox ? "a traffic car in the street at " : "a traffic car coming at ") +
                  std::to_string(at.x) + ", " + std::to_string(at.y);
      return false;
    }
  }
  return true;
}

float PathDriver::TrafficAhead(float mps) const {
  if (!mindTraffic) return 1e30f;
  constexpr float kHalfLength = 2.6f;  // the car's front from its centre, about
  const float scan = std::max(20.0f, mps * mps / (2.0f * planBrake) + 16.0f);
  float nearest = 1e30f;
  // Traffic cars whose footprint — stretched ahead by the way a moving one still goes before it can
  // stop — the car's front or middle would reach on the path ahead.
  const glm::vec2 centre = Ground(CarCentre());
  if (const platform::traffic::TrafficSystem* system = Traffic()) {
    for (const platform::traffic::TrafficSystem::Car& other : system->cars()) {
      if (!other.object) continue;
      const platform::Transform& t = other.object->transform();
      const glm::vec2 at = Ground(t.position());
      if (glm::distance(at, centre) > scan + 12.0f) continue;
      const glm::vec2 f = glm::normalize(Ground(t.forward()));
      const glm::vec2 r(f.y, -f.x);
      const float reach = other.speed * other.speed / 6.0f + other.speed * 0.5f;
      // A car that has stood a while is waiting for this one: passing close in front of it is safe,
      // and closer still once both have waited a while (neither would go first otherwise).
      const bool waiting = other.speed < 0.05f && other.stoppedSeconds > 2.0f;
      const float margin = !waiting ? 1.3f : blockedFor_ > 4.0f ? 0.3f : 0.5f;
      const float halfW = 0.5f * other.width + margin, back = 0.5f * other.length + margin;
      const float front = back + reach;
      const glm::vec2 mid = at + f * (0.5f * (front - back));
      const float halfL = 0.5f * (front + back);
      for (float s = progress_; s < progress_ + scan; s += 0.5f) {
        const glm::vec2 c = PointAt(s), ahead = PointAt(s + kHalfLength);
        bool hit = false;
        for (const glm::vec2 q : {c, ahead}) {
          const glm::vec2 rel = q - mid;
          if (std::abs(glm::dot(rel, r)) < halfW && std::abs(glm::dot(rel, f)) < halfL) hit = true;
        }
        if (hit) {
          if (s - progress_ - 1.5f < nearest)
            blockedBy = "a traffic car at " + std::to_string(at.x) + ", " + std::to_string(at.y);
          nearest = std::min(nearest, s - progress_ - 1.5f);
          break;
        }
      }
    }
  }
  // Junctions: it does not drive into one a traffic car is in or has claimed its way across; once
  // in, it drives on (the traffic waits for it then).
  if (const platform::traffic::TrafficSystem* system = traffic_.get(); system != nullptr && system->network) {
    const auto& junctions = system->network->junctions();
    constexpr float kZone = 12.0f;  // half a side of the square it keeps out of
    auto inZone = [](glm::vec2 p, glm::vec2 c, float half) {
      return std::abs(p.x - c.x) < half && std::abs(p.y - c.y) < half;
    };
    for (std::size_t j = 0; j < junctions.size(); ++j) {
      const glm::vec2 c = junctions[j].centre;
      if (glm::distance(c, centre) > scan + 2.0f * kZone || inZone(centre, c, kZone)) continue;
      float entry = -1.0f;
      for (float s = progress_; s < progress_ + scan; s += 0.5f)
        if (inZone(PointAt(s + kHalfLength), c, kZone)) {
          entry = s;
          break;
        }
      if (entry < 0.0f) continue;
      bool busy = false;
      for (const platform::traffic::TrafficSystem::Car& other : system->cars()) {
        if (!other.object) continue;
        // One that has stood in it as long as this car has waited is waiting for this car: it goes on
        // (minding that car's footprint as above), or neither would.
        if (other.speed < 0.05f && other.stoppedSeconds > 4.0f && blockedFor_ > 4.0f) continue;
        const glm::vec3 p = other.object->transform().position();
        if (inZone({p.x, p.z}, c, 9.0f) ||
            (other.claimed >= 0 && system->network->lane(other.claimed).junction == static_cast<int>(j)))
          busy = true;
      }
      if (busy && entry - progress_ - 0.5f < nearest) {
        nearest = entry - progress_ - 0.5f;
        blockedBy = "a junction in use at " + std::to_string(c.x) + ", " + std::to_string(c.y);
      }
    }
  }
  // Lights: where the path crosses a stop line, driving its way.
  if (!lightsFound_) {
    lightsFound_ = true;
    std::vector<platform::SceneObject*> open;
    for (const char* group : {"TrafficSignals", "RailwayCrossing"})
      if (platform::SceneObject* o = Find(group)) open.push_back(o);
    while (!open.empty()) {
      platform::SceneObject* o = open.back();
      open.pop_back();
      if (auto* light = o->GetComponent<platform::traffic::TrafficLight>()) lights_.emplace_back(*light);
      for (platform::Transform* child : o->transform().children()) open.push_back(&child->object());
    }
  }
  for (const platform::Ref<platform::traffic::TrafficLight>& ref : lights_) {
    const platform::traffic::TrafficLight* light = ref.get();
    if (light == nullptr || light->phase() == platform::traffic::SignalPhase::Green) continue;
    const glm::vec2 line = Ground(light->stopLineWS), d = Ground(light->approachDirection);
    if (glm::distance(line, centre) > scan + 20.0f) continue;
    for (float s = std::max(progress_ - 1.0f, 0.0f); s < progress_ + scan; s += 0.5f) {
      const glm::vec2 p0 = PointAt(s), p1 = PointAt(s + 0.5f);
      const float a = glm::dot(p0 + HeadingVector(CarHeading()) * kHalfLength - line, d);
      const float b = glm::dot(p1 + HeadingVector(CarHeading()) * kHalfLength - line, d);
      if (!(a < 0.0f && b >= 0.0f) || glm::dot(glm::normalize(p1 - p0), d) < 0.7f ||
          std::abs(glm::dot(p0 - line, glm::vec2(d.y, -d.x))) > 7.0f)
        continue;
      const float toLine = s - progress_ - 0.6f;
      // On amber it goes on when it could not stop gently.
      const bool amber = light->phase() == platform::traffic::SignalPhase::Amber;
      if (!(amber && mps * mps > 2.0f * 3.0f * std::max(toLine, 0.1f)) && toLine < nearest) {
        nearest = toLine;
        blockedBy = "a light at " + std::to_string(line.x) + ", " + std::to_string(line.y);
      }
      break;
    }
  }
  return nearest;
}

void PathDriver::DriveForward(float dt) {
  const glm::vec2 centre = Ground(CarCentre());
  // Progress: the nearest path point within a window ahead of the last progress, so a path that
  // passes near itself is not skipped.
  float best = 1e30f, bestS = progress_;
  for (float s = std::max(0.0f, progress_ - 2.0f); s <= progress_ + 25.0f && s <= arc_.back() + 5.0f; s += 0.25f) {
    const float d = glm::distance(PointAt(s), centre);
    if (d < best) {
      best = d;
      bestS = s;
    }
  }
  progress_ = std::max(progress_, bestS);
  const float remaining = arc_.back() - progress_;
  const float kmh = SpeedKmh();
  const float mps = kmh / 3.6f;

  if (remaining <= 0.05f) {
    mode_ = Mode::Holding;
    Hold();
    return;
  }

  // Pure pursuit from the rear axle.
  const glm::vec2 heading = HeadingVector(CarHeading());
  const float lookahead = std::clamp(2.5f + 0.45f * std::abs(mps), 3.0f, 12.0f);
  const glm::vec2 goal = PointAt(progress_ + lookahead);
  const float wheelbase = markers_[0] && markers_[2]
                              ? glm::distance(markers_[0]->transform().position(), markers_[2]->transform().position())
                              : 2.7f;
  const glm::vec2 rear = centre - heading * (0.5f * wheelbase);
  const glm::vec2 toGoal = goal - rear;
  const float alpha = SignedAngle(heading, toGoal);
  const float delta = std::atan2(2.0f * wheelbase * std::sin(alpha), std::max(glm::length(toGoal), 1.0f));
  const auto* body = car_->GetComponent<platform::vehicle::VehicleBody>();
  const float maxSteer = glm::radians(body != nullptr ? body->params.maxSteerDegrees : 35.0f);
  steer = std::clamp(delta / maxSteer, -1.0f, 1.0f);

  // Speed plan: cruise, slower for bends ahead, and a braking curve to the end.
  float target = cruiseKmh_ / 3.6f;
  const float kappa = CurvatureAhead(progress_, std::max(10.0f, mps * 3.0f));
  if (kappa > 1e-4f) target = std::min(target, std::sqrt(planLateral / kappa));
  target = std::min(target, std::sqrt(2.0f * planBrake * std::max(remaining - 0.1f, 0.0f)) + 0.4f);
  target = std::max(target, 1.2f);
  if (remaining < 0.6f) target = 0.5f;

  // Stop for traffic and lights, and stand on both pedals while waiting.
  const float free = TrafficAhead(mps);
  freeAhead = free;
  // Only moving off ends a wait: were the way ahead to count, the closer room it allows a waiting
  // car after a while would free the way, end the wait and take the room back the next frame, and
  // the car would stand there for good.
  if (mps >= 1.0f) blockedFor_ = 0.0f;
  if (free < 1e29f) {
    target = std::min(target, std::sqrt(2.0f * planBrake * std::max(free, 0.0f)));
    if (free < 1.0f) {
      if (mps < 1.0f) {
        waitedSeconds += dt;
        blockedFor_ += dt;
      }
      Hold();
      return;
    }
  }

  const float error = target - mps;
  if (mps < -0.2f) {
    // Rolling back (a ramp): drive on forward.
    gas = 0.6f;
    brake = 0.0f;
  } else if (error >= 0.0f) {
    gas = std::clamp(0.2f + 0.35f * error, 0.0f, 1.0f);
    brake = 0.0f;
  } else if (error > -0.6f) {
    gas = 0.0f;
    brake = 0.0f;
  } else {
    // Keep a touch of gas so the automatic gearbox never takes the brake for a wish to reverse.
    gas = 0.1f;
    brake = std::clamp(-0.35f * error, 0.0f, 1.0f);
  }
}

void PathDriver::Creep(bool forward, float kmh) {
  const bool inReverse = controller_->currentGear() == platform::vehicle::CarController::kReverseGear;
  const float along = SpeedKmh() * (forward ? 1.0f : -1.0f);  // positive: the way it should go
  if (inReverse == forward) {
    // The wrong gear: off the pedals, then the pedal of the new way pressed afresh at a standstill.
    const bool pressed = gas > 0.0f || brake > 0.0f;
    const bool still = std::abs(SpeedKmh()) < 1.0f;
    gas = brake = 0.0f;
    if (!pressed && still) (forward ? gas : brake) = 1.0f;
    if (!still) (inReverse ? gas : brake) = 0.6f;  // stop first (the pedals swap roles in reverse)
    return;
  }
  // In reverse the brake pedal drives backwards, and the gas brakes.
  float& drive = forward ? gas : brake;
  float& stop = forward ? brake : gas;
  if (along < kmh) {
    drive = std::clamp(0.25f + 0.05f * (kmh - along), 0.0f, 0.6f);
    stop = 0.0f;
  } else {
    drive = 0.0f;
    stop = along > kmh + 2.0f ? 0.3f : 0.0f;
  }
}

void PathDriver::DriveTurn() {
  const float turned = std::abs(std::remainder(CarHeading() - turnFrom_, 360.0f));
  const float travelled = glm::distance(Ground(CarCentre()), turnStart_);
  if (turned >= turnDegrees_ || travelled >= turnMetres_) {
    mode_ = Mode::Holding;
    Hold();
    return;
  }
  steer = turnSteer_;
  // Across the lanes at a walking pace: it sets off when the street is clear, and then stops only for a
  // car right in its way.
  if (mindTraffic && turnWaits_) {
    if (travelled < 0.3f && !StreetClearForTurn(turnSteer_ < 0.0f, 50.0f)) {
      Hold();
      return;
    }
    turnWaits_ = false;
  }
  if (mindTraffic && TrafficInTheWay(turnForward_, 1.0f)) {
    Hold();
    return;
  }
  Creep(turnForward_, 5.0f);
}

void PathDriver::DriveReverse() {
  const glm::vec2 centre = Ground(CarCentre());
  const float travelled = glm::dot(centre - reverseFrom_, reverseAxis_);
  const float kmh = SpeedKmh();
  if (travelled >= reverseMetres_ - 0.2f) {
    mode_ = Mode::Holding;
    Hold();
    return;
  }
  // Keep the centre on the line back: steer against the lateral offset (reversing flips the sense).
  const glm::vec2 lateralAxis{reverseAxis_.y, -reverseAxis_.x};
  const float offset = glm::dot(centre - reverseFrom_, lateralAxis);
  const float headingError = SignedAngle(-reverseAxis_, HeadingVector(CarHeading()));
  steer = std::clamp(0.8f * headingError + 0.25f * offset, -1.0f, 1.0f);
  const float remaining = reverseMetres_ - travelled;
  const float target = std::min(7.0f, std::sqrt(2.0f * planBrake * remaining) * 3.6f + 1.0f);
  if (controller_->currentGear() != platform::vehicle::CarController::kReverseGear) {
    // As a player does: off the pedals, then the brake pressed afresh at a standstill selects
    // reverse at once (a brake held on from stopping would only hold the car).
    const bool pressed = gas > 0.0f || brake > 0.0f;
    gas = 0.0f;
    brake = pressed ? 0.0f : 1.0f;
  } else if (-kmh < target) {
    // In reverse the brake pedal drives backwards.
    gas = 0.0f;
    brake = std::clamp(0.3f + 0.05f * (target + kmh), 0.0f, 1.0f);
  } else {
    gas = 0.0f;
    brake = 0.0f;
  }
}

}  // namespace autodrive
