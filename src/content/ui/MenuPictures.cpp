/*
 * Paints four white glyphs by testing each sample point against simple shapes: rounded boxes,
 * circles, lines and polygons. Each shader answers ink or clear, and the averaging in Paint turns
 * that hard choice into soft edges. Each picture is a function-local static, painted on the first
 * call and returned by reference afterwards.
 */
#include "content/ui/MenuPictures.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/ui/Painter.h"

namespace content::ui {

using platform::render::ImageRef;

namespace {

constexpr int kGlyphPixels = 96;
constexpr glm::vec4 kInk{1.0f};
constexpr glm::vec4 kNone{0.0f};

// Distance from p to the outline of a box of half-size `half` with rounded corners of `radius`,
// negative inside.
float RoundBox(glm::vec2 p, glm::vec2 half, float radius) {
  // Shrinks the box by the radius, measures to that inner box, then takes the radius off again.
  // With half 0.34 and radius 0.12, the point (0.34, 0) gives q = (0.12, -0.22) and a distance of
  // 0.
  const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The width counts on both sides of the outline, so 0.04 draws a stroke 0.08 wide, about 8 of the
// 96 pixels.
bool Ring(float distance, float width) { return std::abs(distance) < width; }

}  // namespace

const ImageRef& PhotoCameraGlyph() {
  static const ImageRef picture = Paint(kGlyphPixels, [](glm::vec2 p) {
    const glm::vec2 d = p - glm::vec2(0.5f);
    if (Ring(RoundBox(d, {0.34f, 0.34f}, 0.12f), 0.04f)) return kInk;
    if (Ring(glm::length(d) - 0.15f, 0.04f)) return kInk;
    if (glm::length(d - glm::vec2(0.19f, -0.19f)) < 0.04f) return kInk;
    return kNone;
  });
  return picture;
}

const ImageRef& SpeechBubbleGlyph() {
  static const ImageRef picture = Paint(kGlyphPixels, [](glm::vec2 p) {
    const glm::vec2 d = p - glm::vec2(0.5f, 0.44f);
    if (RoundBox(d, {0.36f, 0.24f}, 0.14f) < 0.0f) return kInk;
    // The tail under the bubble's left half.
    const glm::vec2 tail[] = {{0.26f, 0.62f}, {0.46f, 0.62f}, {0.22f, 0.86f}};
    // The tail's top edge at y 0.62 lies inside the bubble, whose bottom is at 0.68, so the two
    // join without a gap.
    if (InsidePolygon(p, tail, 3)) return kInk;
    return kNone;
  });
  return picture;
}

const ImageRef& PlayGlyph() {
  static const ImageRef picture = Paint(kGlyphPixels, [](glm::vec2 p) {
    const glm::vec2 triangle[] = {{0.36f, 0.26f}, {0.76f, 0.5f}, {0.36f, 0.74f}};
    return InsidePolygon(p, triangle, 3) ? kInk : kNone;
  });
  return picture;
}

const ImageRef& GlobeGlyph() {
  static const ImageRef picture = Paint(kGlyphPixels, [](glm::vec2 p) {
    const glm::vec2 d = p - glm::vec2(0.5f);
    const float r = glm::length(d);
    constexpr float kRadius = 0.38f, kLine = 0.035f;
    if (Ring(r - kRadius, kLine)) return kInk;
    // Must come before the line tests below, which have no end of their own: this cuts them off at
    // the rim.
    if (r > kRadius) return kNone;
    if (std::abs(d.x) < kLine * 0.8f || std::abs(d.y) < kLine * 0.8f) return kInk;
    // A meridian: an ellipse through the poles, half as wide as the globe.
    const glm::vec2 e{d.x / (kRadius * 0.5f), d.y / kRadius};
    // The distance here is in units of the ellipse, not the picture: the tolerance of about 0.22
    // times the half-width 0.19 gives 0.042 at the equator.
    if (Ring(glm::length(e) - 1.0f, kLine * 2.4f / kRadius)) return kInk;
    // Two parallels.
    if (std::abs(std::abs(d.y) - kRadius * 0.55f) < kLine * 0.8f) return kInk;
    return kNone;
  });
  return picture;
}

}  // namespace content::ui
