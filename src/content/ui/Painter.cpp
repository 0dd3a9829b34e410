/*
 * Turns a colour function into an 8-bit image with straight alpha. Sample averages the function's
 * colours in premultiplied form, ToImage divides the alpha back out and rounds to bytes, and Paint
 * runs one after the other. Turned starts from samples already made, resamples them at an angle
 * and ends in the same ToImage. The remaining functions are stateless geometry for shaders to
 * call.
 */
#include "content/ui/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace content::ui {

std::vector<glm::vec4> Sample(int size, int sub, const Shader& shade) {
  std::vector<glm::vec4> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  // Samples sit at the centres of a grid of size * sub cells: for 96 and 3 the step is 1/288 and
  // the first sample lies at 0.5/288.
  const float step = 1.0f / static_cast<float>(size * sub);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      glm::vec4 sum{0.0f};
      for (int sy = 0; sy < sub; ++sy)
        for (int sx = 0; sx < sub; ++sx) {
          const glm::vec4 c = shade(
              {(static_cast<float>(x * sub + sx) + 0.5f) * step, (static_cast<float>(y * sub + sy) + 0.5f) * step});
          // Weighting by alpha keeps clear samples from tinting an edge: one opaque white and one
          // clear black sample average to 0.5 in all four channels, which ToImage divides back to
          // white at half alpha.
          sum += glm::vec4(glm::vec3(c) * c.a, c.a);
        }
      out[static_cast<std::size_t>(y * size + x)] = sum / static_cast<float>(sub * sub);
    }
  return out;
}

platform::render::ImageRef ToImage(int size, const std::vector<glm::vec4>& premultiplied) {
  auto image = std::make_shared<platform::render::Image>();
  image->width = image->height = size;
  image->rgba.resize(premultiplied.size() * 4);
  for (std::size_t i = 0; i < premultiplied.size(); ++i) {
    const glm::vec4 c = premultiplied[i];
    // A fully clear pixel has no colour to recover, and dividing by its alpha would give NaN.
    const glm::vec3 rgb = c.a > 0.0f ? glm::vec3(c) / c.a : glm::vec3(0.0f);
    for (int k = 0; k < 3; ++k)
      image->rgba[i * 4 + static_cast<std::size_t>(k)] =
          static_cast<std::uint8_t>(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    // Adding 0.5 rounds to nearest, so an alpha of 0.5 becomes 128; the clamp comes first because
    // converting an out-of-range float to a byte is undefined.
    image->rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  return image;
}

platform::render::ImageRef Paint(int size, const Shader& shade, int sub) {
  // The picture can differ in size from the request: 2000 gives 1024. Sample has no such limit of
  // its own.
  size = std::clamp(size, 4, 1024);
  return ToImage(size, Sample(size, sub, shade));
}

// Walks the output pixels and looks each one up in the master through the inverse turn, so no
// output pixel is missed or written twice.
platform::render::ImageRef Turned(const std::vector<glm::vec4>& master, int masterSize, int size, float degrees) {
  const float r = degrees * kPi / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  const float scale = static_cast<float>(masterSize);
  std::vector<glm::vec4> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), glm::vec4(0.0f));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
      // Back into the unturned picture (screen y down: clockwise is the standard rotation).
      const float u = (c * dx + s * dy + 0.5f) * scale - 0.5f;
      // The last 0.5 moves from pixel edges to pixel centres: unturned, from 96 to 48, output
      // pixel 0 lands on 0.5, midway between master pixels 0 and 1.
      const float v = (-s * dx + c * dy + 0.5f) * scale - 0.5f;
      // A plain cast would round -0.3 up to 0 and let points outside the master pass the check
      // below.
      const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
      if (x0 < 0 || y0 < 0 || x0 + 1 >= masterSize || y0 + 1 >= masterSize) continue;  // outside: clear
      const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
      const std::size_t i = static_cast<std::size_t>(y0 * masterSize + x0), row = static_cast<std::size_t>(masterSize);
      const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
      glm::vec4& o = out[static_cast<std::size_t>(y * size + x)];
      // Blending the four neighbours channel by channel is right only because the master is
      // premultiplied.
      for (int k = 0; k < 4; ++k)
        o[k] = master[i][k] * w00 + master[i + 1][k] * w10 + master[i + row][k] * w01 + master[i + row + 1][k] * w11;
    }
  return ToImage(size, out);
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  // The clamp holds the nearest point between the two ends. They must differ, or this divides zero
  // by zero.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

bool InsidePolygon(glm::vec2 p, const glm::vec2* v, int n) {
  bool inside = false;
  // Counts the edges crossed by a ray to the right; an odd count means inside. Comparing both ends
  // with the same strict test counts a shared corner once and skips level edges, so the division
  // never meets a zero height.
  for (int i = 0, j = n - 1; i < n; j = i++)
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  return inside;
}

glm::vec2 Direction(float degrees) {
  const float r = degrees * kPi / 180.0f;
  // 0 gives (0, -1), up on the screen, and 90 gives (1, 0), right.
  return {std::sin(r), -std::cos(r)};
}

}  // namespace content::ui
