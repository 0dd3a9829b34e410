/*
 * Joins two poses with the shortest of six three-part paths of turns and straights, then walks
 * that path to produce evenly spaced points. DubinsPath reduces the poses to a distance in radii
 * and two angles measured from the line between them. Words solves each combination in that frame,
 * and Advance replays the winner in metres. The work in between uses doubles and counter-clockwise
 * angles, while callers see floats and yaw headings.
 */
#include "autodrive/Dubins.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace autodrive {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// fmod keeps the sign of its input, so negatives are lifted by a full circle: -90° becomes 270°.
// Turn amounts rely on this, since each is driven in its own direction and can't be negative.
double Mod2Pi(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

enum class Turn { Left, Straight, Right };

struct Word {
  std::array<Turn, 3> turns;
  std::array<double, 3> params;  // normalised by the radius (angles for turns, length for straights)
  // When this is false the params stay zero and Length() gives 0, which would beat every real
  // path, so test it first.
  bool ok = false;
  double Length() const { return params[0] + params[1] + params[2]; }
};

// The six words in normalised form (distance d between the poses in radii, start and end angles
// alpha and beta relative to the line joining them); math angles, counter-clockwise = left.
std::array<Word, 6> Words(double d, double alpha, double beta) {
  const double sa = std::sin(alpha), sb = std::sin(beta), ca = std::cos(alpha), cb = std::cos(beta);
  const double cab = std::cos(alpha - beta);
  std::array<Word, 6> w{};
  w[0].turns = {Turn::Left, Turn::Straight, Turn::Left};
  // p2 is the squared straight length, and a negative value means no such path. With d = 4 and
  // both angles 0 it is 2 + 16 - 2 = 16, giving a straight of 4 and no turning.
  if (const double p2 = 2 + d * d - 2 * cab + 2 * d * (sa - sb); p2 >= 0) {
    const double tmp = std::atan2(cb - ca, d + sa - sb);
    w[0].params = {Mod2Pi(-alpha + tmp), std::sqrt(p2), Mod2Pi(beta - tmp)};
    w[0].ok = true;
  }
  w[1].turns = {Turn::Right, Turn::Straight, Turn::Right};
  if (const double p2 = 2 + d * d - 2 * cab + 2 * d * (sb - sa); p2 >= 0) {
    const double tmp = std::atan2(ca - cb, d - sa + sb);
    w[1].params = {Mod2Pi(alpha - tmp), std::sqrt(p2), Mod2Pi(-beta + tmp)};
    w[1].ok = true;
  }
  w[2].turns = {Turn::Left, Turn::Straight, Turn::Right};
  // The straight crosses between circles on opposite sides, so their centres must be at least two
  // radii apart; p2 is that squared distance minus 4.
  if (const double p2 = -2 + d * d + 2 * cab + 2 * d * (sa + sb); p2 >= 0) {
    const double p = std::sqrt(p2);
    const double tmp = std::atan2(-ca - cb, d + sa + sb) - std::atan2(-2.0, p);
    w[2].params = {Mod2Pi(-alpha + tmp), p, Mod2Pi(-Mod2Pi(beta) + tmp)};
    w[2].ok = true;
  }
  w[3].turns = {Turn::Right, Turn::Straight, Turn::Left};
  if (const double p2 = d * d - 2 + 2 * cab - 2 * d * (sa + sb); p2 >= 0) {
    const double p = std::sqrt(p2);
    const double tmp = std::atan2(ca + cb, d - sa - sb) - std::atan2(2.0, p);
    w[3].params = {Mod2Pi(alpha - tmp), p, Mod2Pi(beta - tmp)};
    w[3].ok = true;
  }
  w[4].turns = {Turn::Right, Turn::Left, Turn::Right};
  // Three touching circles: c is the cosine of the angle at the middle centre, and falls below -1
  // once the outer centres are over four radii apart.
  if (const double c = (6 - d * d + 2 * cab + 2 * d * (sa - sb)) / 8; std::abs(c) <= 1) {
    // Takes the long way round the middle circle: c = 0 gives 270°, not 90°.
    const double p = Mod2Pi(kTwoPi - std::acos(c));
    const double t = Mod2Pi(alpha - std::atan2(ca - cb, d - sa + sb) + p / 2);
    // The last turn is whatever heading change remains: alpha - t + p - last = beta.
    w[4].params = {t, p, Mod2Pi(alpha - beta - t + p)};
    w[4].ok = true;
  }
  w[5].turns = {Turn::Left, Turn::Right, Turn::Left};
  if (const double c = (6 - d * d + 2 * cab + 2 * d * (-sa + sb)) / 8; std::abs(c) <= 1) {
    const double p = Mod2Pi(kTwoPi - std::acos(c));
    const double t = Mod2Pi(-alpha - std::atan2(ca - cb, d + sa - sb) + p / 2);
    w[5].params = {t, p, Mod2Pi(Mod2Pi(beta) - alpha - t + p)};
    w[5].ok = true;
  }
  return w;
}

struct MathPose {
  double x, y, theta;  // theta counter-clockwise from +x
};

// Moves s metres along one part, circling a centre one radius to the side. From the origin at
// theta 0, a left quarter turn of radius 5 ends at (5, 5).
MathPose Advance(const MathPose& p, Turn turn, double s, double radius) {
  switch (turn) {
    case Turn::Straight: return {p.x + s * std::cos(p.theta), p.y + s * std::sin(p.theta), p.theta};
    case Turn::Left: {
      const double a = s / radius;
      const double cx = p.x - radius * std::sin(p.theta), cy = p.y + radius * std::cos(p.theta);
      return {cx + radius * std::sin(p.theta + a), cy - radius * std::cos(p.theta + a), p.theta + a};
    }
    case Turn::Right: {
      const double a = s / radius;
      const double cx = p.x + radius * std::sin(p.theta), cy = p.y - radius * std::cos(p.theta);
      return {cx - radius * std::sin(p.theta - a), cy + radius * std::cos(p.theta - a), p.theta - a};
    }
  }
  return p;
}

// Ground (x, z) with a yaw heading maps to the math plane as (x, y) = (x, z), theta = 90° - heading.
double ThetaOf(float headingDeg) { return (90.0 - static_cast<double>(headingDeg)) * std::numbers::pi / 180.0; }

}  // namespace

glm::vec2 HeadingVector(float headingDeg) {
  const float r = glm::radians(headingDeg);
  return {std::sin(r), std::cos(r)};
}

// x comes first because yaw is measured from +z; results span -180 to 180, so (-1, 0) gives -90.
float HeadingOf(glm::vec2 direction) { return glm::degrees(std::atan2(direction.x, direction.y)); }

// Both radius and step must be positive: radius is a divisor, and the sampling loop only ends
// because s grows.
std::vector<glm::vec2> DubinsPath(const GroundPose& from, const GroundPose& to, float radius, float step,
                                  float* length) {
  const double dx = to.xz.x - from.xz.x, dy = to.xz.y - from.xz.y;
  const double d = std::hypot(dx, dy) / radius;
  const double phi = Mod2Pi(std::atan2(dy, dx));
  const double alpha = Mod2Pi(ThetaOf(from.headingDeg) - phi);
  const double beta = Mod2Pi(ThetaOf(to.headingDeg) - phi);
  const std::array<Word, 6> words = Words(d, alpha, beta);
  const Word* best = nullptr;
  // Ties keep the earlier word, so a plain straight run comes out as left-straight-left.
  for (const Word& w : words)
    if (w.ok && (best == nullptr || w.Length() < best->Length())) best = &w;
  std::vector<glm::vec2> points{from.xz};
  if (best == nullptr) {  // cannot happen for a positive radius; keep a straight line as a fallback
    points.push_back(to.xz);
    if (length != nullptr) *length = glm::distance(from.xz, to.xz);
    return points;
  }
  MathPose pose{from.xz.x, from.xz.y, ThetaOf(from.headingDeg)};
  // Keeps the spacing even across joints: with step 1, a 2.5 m part is sampled at 1 and 2, leaving
  // 0.5, so the next part starts sampling at 0.5.
  double carry = 0.0;  // distance since the last sample
  for (int i = 0; i < 3; ++i) {
    const double segment = best->params[static_cast<std::size_t>(i)] * radius;
    const MathPose start = pose;
    double s = step - carry;
    for (; s <= segment; s += step) {
      const MathPose at = Advance(start, best->turns[static_cast<std::size_t>(i)], s, radius);
      points.emplace_back(static_cast<float>(at.x), static_cast<float>(at.y));
    }
    carry = segment - (s - step);
    // Advances by the whole part, as the last sample usually falls short of its end.
    pose = Advance(start, best->turns[static_cast<std::size_t>(i)], segment, radius);
  }
  // Adds the exact target, free of rounding; the final gap may be shorter than step.
  points.push_back(to.xz);
  if (length != nullptr) *length = static_cast<float>(best->Length() * radius);
  return points;
}

}  // namespace autodrive
