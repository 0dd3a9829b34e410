// Procedural icons: each is a colour function over the unit square, supersampled.
#include "platform/ui/Icons.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform::ui {

namespace {

using Shader = std::function<glm::vec4(glm::vec2)>;  // p in [0,1]^2, y down; returns straight RGBA

// Samples a colour function at 16 points per pixel and averages them into a square image; the
// icons below supply the functions, built on the distance and polygon tests. The size is clamped
// to 4..1024, and shapes are given in unit coordinates, so they look the same at each size.
render::ImageRef Rasterise(int size, const Shader& shade) {
  size = std::clamp(size, 4, 1024);
  auto image = std::make_shared<render::Image>();
  image->width = image->height = size;
  image->rgba.resize(static_cast<std::size_t>(size) * size * 4);
  constexpr int kSub = 4;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      glm::vec4 premultiplied{0.0f};
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const glm::vec2 p{(x + (sx + 0.5f) / kSub) / size, (y + (sy + 0.5f) / kSub) / size};
          const glm::vec4 c = shade(p);
          // Weighting by alpha keeps clear samples from darkening edges: 8 white and 8 clear
          // samples average to 0.5, and dividing by alpha 0.5 gives white again with alpha 128.
          premultiplied += glm::vec4(glm::vec3(c) * c.a, c.a);
        }
      premultiplied /= float(kSub * kSub);
      const glm::vec3 rgb = premultiplied.a > 0 ? glm::vec3(premultiplied) / premultiplied.a : glm::vec3(0.0f);
      std::uint8_t* px = &image->rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      for (int i = 0; i < 3; ++i) px[i] = static_cast<std::uint8_t>(std::clamp(rgb[i], 0.0f, 1.0f) * 255.0f + 0.5f);
      px[3] = static_cast<std::uint8_t>(std::clamp(premultiplied.a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return image;
}

// Signed distance to segment ab.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  // The clamp holds the nearest point on the segment, which rounds the ends; a and b must differ,
  // or this divides by zero.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

bool InsidePolygon(glm::vec2 p, const glm::vec2* v, int n) {
  bool inside = false;
  // Counts edges crossed to the right of p, an odd count being inside. The unequal y test also
  // skips horizontal edges, so the division never meets zero.
  for (int i = 0, j = n - 1; i < n; j = i++)
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  return inside;
}

}  // namespace

render::ImageRef Icons::Check(int pixels) {
  return Rasterise(pixels, [](glm::vec2 p) {
    // The nearer of two strokes that share a corner, so they join without a seam.
    const float d = std::min(SegmentDistance(p, {0.18f, 0.52f}, {0.42f, 0.76f}), SegmentDistance(p, {0.42f, 0.76f}, {0.84f, 0.26f}));
    return d < 0.085f ? glm::vec4(1.0f) : glm::vec4(0.0f);
  });
}

render::ImageRef Icons::ArrowDown(int pixels) {
  return Rasterise(pixels, [](glm::vec2 p) {
    const glm::vec2 tri[] = {{0.18f, 0.34f}, {0.82f, 0.34f}, {0.50f, 0.70f}};
    return InsidePolygon(p, tri, 3) ? glm::vec4(1.0f) : glm::vec4(0.0f);
  });
}

}  // namespace platform::ui
