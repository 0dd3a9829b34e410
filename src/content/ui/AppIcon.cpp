#include "content/ui/AppIcon.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/ui/Painter.h"

namespace content::ui {

namespace {

// Signed distances (negative inside), in units of the icon's side.
float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

template <int N>
float Polygon(glm::vec2 p, const glm::vec2 (&v)[N]) {
  float d = 1e9f;
  for (int i = 0, j = N - 1; i < N; j = i++) d = std::min(d, SegmentDistance(p, v[j], v[i]));
  return InsidePolygon(p, v, N) ? -d : d;
}

// The parking sign's letter: a stem and a bowl with its counter cut out.
bool InsideP(glm::vec2 p) {
  const bool stem = p.x > 0.25f && p.x < 0.40f && p.y > 0.13f && p.y < 0.70f;
  const float bowl = SegmentDistance(p, {0.40f, 0.325f}, {0.50f, 0.325f});
  const bool ring = p.x > 0.30f && bowl < 0.195f && !(p.x > 0.40f && bowl < 0.07f);
  return stem || ring;
}

// The car in profile, facing right: a body, a cabin with two windows, two wheels.
constexpr glm::vec2 kCabin[] = {{0.29f, 0.69f}, {0.37f, 0.555f}, {0.63f, 0.555f}, {0.74f, 0.69f}};
constexpr glm::vec2 kRearWindow[] = {{0.345f, 0.675f}, {0.395f, 0.585f}, {0.495f, 0.585f}, {0.495f, 0.675f}};
constexpr glm::vec2 kFrontWindow[] = {{0.525f, 0.675f}, {0.525f, 0.585f}, {0.615f, 0.585f}, {0.68f, 0.675f}};
constexpr glm::vec2 kRearWheel{0.31f, 0.815f}, kFrontWheel{0.70f, 0.815f};
constexpr float kWheelRadius = 0.078f;

float CarBody(glm::vec2 p) { return RoundBox(p, {0.50f, 0.745f}, {0.37f, 0.072f}, 0.055f); }

float Car(glm::vec2 p) {
  const float wheels = std::min(Circle(p, kRearWheel, kWheelRadius), Circle(p, kFrontWheel, kWheelRadius));
  return std::min({CarBody(p), Polygon(p, kCabin), wheels});
}

glm::vec4 Shade(glm::vec2 p) {
  const float tile = RoundBox(p, glm::vec2(0.5f), glm::vec2(0.47f), 0.17f);
  if (tile > 0.0f) return glm::vec4(0.0f);

  const glm::vec4 outline{0.03f, 0.05f, 0.12f, 1.0f};
  const float car = Car(p);
  if (car < 0.0f) {
    for (const glm::vec2 wheel : {kRearWheel, kFrontWheel}) {
      const float r = glm::length(p - wheel);
      if (r < kWheelRadius) {
        if (r < 0.032f) return glm::vec4(0.78f, 0.80f, 0.85f, 1.0f);  // hub
        return r < kWheelRadius - 0.018f ? glm::vec4(0.10f, 0.10f, 0.12f, 1.0f) : outline;
      }
    }
    if (Polygon(p, kRearWindow) < 0.0f || Polygon(p, kFrontWindow) < 0.0f) {
      const float sky = std::clamp((p.y - 0.585f) / 0.09f, 0.0f, 1.0f);
      return glm::mix(glm::vec4(0.86f, 0.94f, 1.0f, 1.0f), glm::vec4(0.48f, 0.66f, 0.86f, 1.0f), sky);
    }
    if (Circle(p, {0.852f, 0.725f}, 0.022f) < 0.0f) return glm::vec4(1.0f, 0.86f, 0.30f, 1.0f);  // headlamp
    if (RoundBox(p, {0.14f, 0.725f}, {0.012f, 0.02f}, 0.008f) < 0.0f) return glm::vec4(0.55f, 0.04f, 0.04f, 1.0f);
    if (car > -0.016f) return outline;
    // Red paint, lit from above, with a darker sill line.
    const float light = std::clamp((0.80f - p.y) / 0.25f, 0.0f, 1.0f);
    if (std::abs(p.y - 0.775f) < 0.006f && p.x > 0.2f && p.x < 0.8f) return glm::vec4(0.55f, 0.08f, 0.07f, 1.0f);
    return glm::mix(glm::vec4(0.72f, 0.10f, 0.08f, 1.0f), glm::vec4(0.98f, 0.30f, 0.22f, 1.0f), light);
  }
  if (car < 0.028f) return outline;  // keeps the car apart from the sign at the smallest sizes

  // The shadow on the ground under the car.
  const glm::vec2 shadow = (p - glm::vec2(0.5f, 0.875f)) / glm::vec2(0.42f, 0.035f);
  if (glm::dot(shadow, shadow) < 1.0f) return glm::vec4(0.04f, 0.10f, 0.25f, 1.0f);
  if (InsideP(p)) return glm::vec4(1.0f);
  // The sign: a white rim and a blue face, lighter at the top.
  if (tile > -0.035f) return glm::vec4(0.96f, 0.97f, 1.0f, 1.0f);
  const float top = std::clamp(p.y, 0.0f, 1.0f);
  return glm::mix(glm::vec4(0.16f, 0.47f, 0.94f, 1.0f), glm::vec4(0.06f, 0.26f, 0.66f, 1.0f), top);
}

}  // namespace

platform::render::ImageRef AppIcon(int size) {
  // The smallest sizes take more samples a pixel, so the car's thin lines still blend in.
  return Paint(size, Shade, size <= 32 ? 8 : 4);
}

}  // namespace content::ui
