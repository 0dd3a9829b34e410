#include "content/ui/CustomizePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/cars/CarWheels.h"
#include "content/ui/Painter.h"

namespace content::ui {

using platform::render::ImageRef;

namespace {

using content::cars::RimStyle;

constexpr float kWheelScale = 0.47f;  // the tyre's outer edge, as a share of the picture
constexpr int kRimPixels = 144;       // drawn at 132 reference pixels

// Metal lit from the top left, with a thin dark edge so a dark finish still reads on the dark tyre.
glm::vec4 Lit(glm::vec4 finish, glm::vec2 d, float edge) {
  const float light = std::clamp(0.5f - (d.x + d.y) * 0.6f, 0.0f, 1.0f);
  glm::vec4 c = glm::mix(finish * 0.78f, glm::min(finish * 1.25f + 0.08f, glm::vec4(1.0f)), light);
  if (edge < 0.012f) c = glm::mix(c, glm::vec4(0.55f, 0.57f, 0.62f, 1.0f), 0.6f);
  c.a = 1.0f;
  return c;
}

glm::vec4 Rim(const RimStyle& rim, glm::vec2 p) {
  const glm::vec2 d = (p - glm::vec2(0.5f)) / kWheelScale;  // wheel units
  const float r = glm::length(d);
  if (r > 1.0f) return glm::vec4(0.0f);
  if (r > 0.64f) {
    // Tyre: a rounder, lighter shoulder in the middle of the sidewall.
    const float shoulder = 1.0f - std::abs(r - 0.82f) / 0.18f;
    return glm::mix(glm::vec4(0.06f, 0.06f, 0.07f, 1.0f), glm::vec4(0.20f, 0.20f, 0.22f, 1.0f), shoulder * 0.7f);
  }
  if (r > 0.585f) return Lit(rim.lip, d, std::min(r - 0.585f, 0.64f - r));  // the lip
  if (r < 0.15f) {
    if (r < 0.05f) return glm::vec4(0.12f, 0.12f, 0.13f, 1.0f);  // the centre cap
    return Lit(rim.finish, d, 0.15f - r);
  }
  for (int s = 0; s < rim.spokes; ++s)
    for (int g = 0; g < rim.perGroup; ++g) {
      const float offset = rim.perGroup == 1 ? 0.0f : (static_cast<float>(g) - 0.5f) * rim.groupSpread;
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(rim.spokes) + offset;
      const glm::vec2 along{std::sin(a), -std::cos(a)};
      const float across = std::abs(d.x * along.y - d.y * along.x);
      if (glm::dot(d, along) > 0.0f && across < rim.spokeWidth * 0.5f)
        return Lit(rim.finish, d, rim.spokeWidth * 0.5f - across);
    }
  // Behind the spokes: the dark hub shadow.
  return glm::vec4(0.07f, 0.07f, 0.08f, 1.0f);
}

}  // namespace

ImageRef RimPicture(int rimNumber) {
  static const std::vector<ImageRef> pictures = [] {
    std::vector<ImageRef> out;
    for (const RimStyle& rim : content::cars::RimStyles())
      out.push_back(Paint(
          kRimPixels, [&rim](glm::vec2 p) { return Rim(rim, p); }, 2));
    return out;
  }();
  const bool known = rimNumber >= 0 && rimNumber < static_cast<int>(pictures.size());
  return pictures[static_cast<std::size_t>(known ? rimNumber : 0)];
}

ImageRef CaliperPicture() {
  static const ImageRef picture = Paint(
      168,
      [](glm::vec2 p) {
        const glm::vec2 d = p - glm::vec2(0.46f, 0.54f);
        const float r = glm::length(d);
        // The caliper: a rounded block over the disc's top-right edge, with the car's standard grey finish.
        const glm::vec2 c =
            glm::vec2(std::cos(-0.75f) * d.x - std::sin(-0.75f) * d.y, std::sin(-0.75f) * d.x + std::cos(-0.75f) * d.y);
        const glm::vec2 box = glm::abs(c - glm::vec2(0.0f, -0.36f)) - glm::vec2(0.17f, 0.08f);
        const float block = glm::length(glm::max(box, glm::vec2(0.0f))) - 0.05f;
        if (block < 0.0f) {
          const float light = std::clamp(0.6f - c.y * 1.2f - c.x * 0.8f, 0.0f, 1.0f);
          if (block > -0.012f) return glm::vec4(0.18f, 0.19f, 0.22f, 1.0f);
          return glm::mix(glm::vec4(0.40f, 0.42f, 0.46f, 1.0f), glm::vec4(0.78f, 0.80f, 0.84f, 1.0f), light);
        }
        if (r > 0.42f) return glm::vec4(0.0f);
        if (r < 0.14f) {
          // The hat: wheel studs round a centre bore.
          if (r < 0.045f) return glm::vec4(0.0f);
          for (int i = 0; i < 5; ++i)
            if (glm::length(d - Direction(72.0f * static_cast<float>(i)) * 0.09f) < 0.018f)
              return glm::vec4(0.20f, 0.21f, 0.23f, 1.0f);
          return glm::vec4(0.50f, 0.52f, 0.56f, 1.0f);
        }
        // Drilled holes in three rings, staggered.
        for (int ring = 0; ring < 3; ++ring) {
          const float at = 0.22f + 0.065f * static_cast<float>(ring);
          for (int i = 0; i < 12; ++i) {
            const float degrees = 30.0f * static_cast<float>(i) + 10.0f * static_cast<float>(ring);
            if (glm::length(d - Direction(degrees) * at) < 0.016f) return glm::vec4(0.10f, 0.10f, 0.11f, 1.0f);
          }
        }
        // Brushed steel with concentric grooves, darker at the outer edge.
        const float groove = 0.5f + 0.5f * std::sin(r * 260.0f);
        const float shade = 0.62f + 0.1f * groove - (r > 0.40f ? 0.2f : 0.0f);
        return glm::vec4(shade, shade, shade * 1.03f, 1.0f);
      },
      2);
  return picture;
}

}  // namespace content::ui
