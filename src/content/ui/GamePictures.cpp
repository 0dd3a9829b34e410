/*
 * Each picture is a function from a point in the unit square, with y growing downward, to a
 * colour, and Paint turns that function into an image of the given pixel size. The functions test
 * shapes in order and return at the first match, so the order of the tests decides what lies on
 * top. The accessors keep their image in a function-local static: the first call paints it and
 * later calls hand back the same one. PaintAllPictures makes those first calls ahead of time.
 */
#include "content/ui/GamePictures.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/ui/CustomizePictures.h"
#include "content/ui/Painter.h"
#include "content/ui/Theme.h"

namespace content::ui {

using platform::render::ImageRef;

namespace {

constexpr int kWheelPixels = 256;

// The wheel standing straight, lit evenly all round so it can be turned as a picture.
glm::vec4 Wheel(glm::vec2 p) {
  // The radius tests run from the outside in: a light edge down to 0.455, the grip down to 0.36,
  // the hub inside 0.13 and the spokes in what is left between. The header gives the middle of the
  // rim as kWheelRimRadius, so moving these radii means changing that constant too.
  const glm::vec2 d = p - glm::vec2(0.5f);
  const float radius = glm::length(d);
  if (radius > 0.47f) return glm::vec4(0.0f);
  if (radius > 0.455f) return glm::vec4(0.80f, 0.83f, 0.90f, 1.0f);
  if (radius > 0.36f) {
    if (radius < 0.372f) return glm::vec4(0.45f, 0.48f, 0.56f, 1.0f);
    // The grip is rounder in the middle of its width.
    const float middle = 1.0f - std::abs(radius - 0.413f) / 0.041f;
    // At radius 0.413 `middle` is 1 and at 0.372 it is 0; halfway, at 0.3925, it is 0.5, which
    // mixes in 40 per cent of the lighter colour.
    return glm::mix(glm::vec4(0.10f, 0.11f, 0.14f, 1.0f), glm::vec4(0.30f, 0.32f, 0.38f, 1.0f), middle * 0.8f);
  }
  if (radius < 0.13f) {
    if (radius < 0.05f) return kGold;
    if (radius > 0.11f) return glm::vec4(0.62f, 0.65f, 0.72f, 1.0f);
    return glm::vec4(0.10f, 0.11f, 0.14f, 1.0f);
  }
  for (float spoke : {60.0f, 180.0f, 300.0f}) {
    // This is half the spoke's thickness: about 0.052 where it leaves the hub at 0.13 and 0.04
    // where it meets the grip at 0.36.
    const float width = 0.058f - radius * 0.05f;  // tapers towards the rim
    // The segment ends at 0.37, past the grip's inner edge at 0.36, so no gap opens between spoke
    // and grip.
    const float distance = SegmentDistance(d, glm::vec2(0.0f), Direction(spoke) * 0.37f);
    if (distance < width)
      return distance > width - 0.012f ? glm::vec4(0.50f, 0.53f, 0.60f, 1.0f) : glm::vec4(0.22f, 0.23f, 0.28f, 1.0f);
  }
  return glm::vec4(0.0f);
}

bool InsideArrow(glm::vec2 p) {
  // The shaft runs on to x 0.56 while the head starts at 0.52, so the two overlap without a seam.
  // The head's half height shrinks from 0.34 at x 0.52 to 0.17 at 0.72 and 0 at the tip.
  const bool shaft = p.x > 0.10f && p.x < 0.56f && std::abs(p.y - 0.5f) < 0.13f;
  // The head: a triangle from (0.52, 0.16) and (0.52, 0.84) to the tip (0.92, 0.5).
  const bool head = p.x >= 0.52f && p.x <= 0.92f && std::abs(p.y - 0.5f) < 0.34f * (0.92f - p.x) / 0.40f;
  return shaft || head;
}

}  // namespace

ImageRef CoinIcon() {
  static const ImageRef picture = Paint(
      96,
      [](glm::vec2 p) {
        const float r = glm::length(p - glm::vec2(0.5f));
        if (r > 0.48f) return glm::vec4(0.0f);
        const glm::vec4 rim{0.85f, 0.55f, 0.05f, 1.0f}, face{1.0f, 0.80f, 0.15f, 1.0f},
            inner{0.95f, 0.68f, 0.08f, 1.0f};
        if (r > 0.40f) return rim;
        if (r > 0.32f && r < 0.35f) return inner;  // embossed ring
        // A soft highlight toward the top-left.
        const float light = std::max(0.0f, 1.0f - glm::length(p - glm::vec2(0.38f, 0.34f)) * 4.0f);
        // The highlight fades to nothing 0.25 from its centre; at 0.125 away `light` is 0.5, so 30
        // per cent of the pale colour is mixed in.
        return glm::mix(face, glm::vec4(1.0f, 0.97f, 0.75f, 1.0f), light * 0.6f);
      },
      4);
  return picture;
}

ImageRef RubyIcon() {
  static const ImageRef picture = Paint(
      96,
      [](glm::vec2 p) {
        // A cut gem: flat crown on top, pointed pavilion below.
        const glm::vec2 outline[] = {{0.30f, 0.18f}, {0.70f, 0.18f}, {0.92f, 0.40f}, {0.50f, 0.88f}, {0.08f, 0.40f}};
        if (!InsidePolygon(p, outline, 5)) return glm::vec4(0.0f);
        const glm::vec2 table[] = {{0.36f, 0.18f}, {0.64f, 0.18f}, {0.72f, 0.40f}, {0.28f, 0.40f}};
        // The crown ends at y 0.40, where the outline is widest and the table has its lower edge;
        // a change to one of these needs the others moved with it.
        if (p.y < 0.40f) {
          if (InsidePolygon(p, table, 4)) return glm::vec4(1.0f, 0.45f, 0.55f, 1.0f);
          return glm::vec4(0.95f, 0.20f, 0.32f, 1.0f);
        }
        // Pavilion facets: darker on the right.
        if (p.x > 0.5f) return glm::vec4(0.62f, 0.04f, 0.14f, 1.0f);
        return glm::vec4(0.82f, 0.08f, 0.20f, 1.0f);
      },
      4);
  return picture;
}

ImageRef CheckIcon() {
  static const ImageRef picture = Paint(
      64,
      [](glm::vec2 p) {
        // The two strokes share the point (0.42, 0.76), so the nearer distance gives one joined
        // tick, 0.17 thick with round ends.
        const float d = std::min(SegmentDistance(p, {0.18f, 0.52f}, {0.42f, 0.76f}),
                                 SegmentDistance(p, {0.42f, 0.76f}, {0.84f, 0.26f}));
        return d < 0.085f ? glm::vec4(1.0f) : glm::vec4(0.0f);
      },
      4);
  return picture;
}

ImageRef ArrowDownIcon() {
  static const ImageRef picture = Paint(
      64,
      [](glm::vec2 p) {
        const glm::vec2 tri[] = {{0.18f, 0.34f}, {0.82f, 0.34f}, {0.50f, 0.70f}};
        return InsidePolygon(p, tri, 3) ? glm::vec4(1.0f) : glm::vec4(0.0f);
      },
      4);
  return picture;
}

const ImageRef& WheelPicture() {
  static const ImageRef picture = Paint(kWheelPixels, Wheel, 2);
  return picture;
}

const ImageRef& HandbrakeSymbol() {
  static const ImageRef picture = Paint(128, [](glm::vec2 p) {
    const glm::vec2 d = p - glm::vec2(0.5f);
    const float radius = glm::length(d);
    const bool ring = std::abs(radius - 0.28f) < 0.035f;
    // Cutting the middle out of a circle of radius 0.42 leaves one arc on the left and one on the
    // right.
    const bool brackets = std::abs(radius - 0.42f) < 0.032f && std::abs(d.x) > 0.25f;
    const bool stem = SegmentDistance(p, {0.445f, 0.36f}, {0.445f, 0.64f}) < 0.034f;
    const bool bars = SegmentDistance(p, {0.445f, 0.36f}, {0.50f, 0.36f}) < 0.034f ||
                      SegmentDistance(p, {0.445f, 0.50f}, {0.50f, 0.50f}) < 0.034f;
    // The bowl's half circle is centred at y 0.43 with radius 0.07, so its ends fall at y 0.36 and
    // 0.50, where the two bars arrive.
    const bool bowl = p.x >= 0.50f && std::abs(glm::length(p - glm::vec2(0.50f, 0.43f)) - 0.07f) < 0.034f;
    return ring || brackets || stem || bars || bowl ? kWhite : glm::vec4(0.0f);
  });
  return picture;
}

const ImageRef& PointingArrow() {
  static const ImageRef picture = Paint(128, [](glm::vec2 p) {
    if (InsideArrow(p)) return kGold;
    constexpr float kOutline = 0.045f;
    // The outline is the arrow grown by kOutline: a point outside it turns dark if a step of that
    // length, in directions 45 degrees apart, lands inside. The gold test has to come first, or
    // the inside would turn dark as well.
    for (float a = 0.0f; a < 2.0f * kPi; a += kPi / 4.0f)
      if (InsideArrow(p + kOutline * glm::vec2(std::cos(a), std::sin(a)))) return glm::vec4(0.10f, 0.07f, 0.02f, 1.0f);
    return glm::vec4(0.0f);
  });
  return picture;
}

const ImageRef& ResetIcon() {
  static const ImageRef picture = Paint(96, [](glm::vec2 p) {
    const glm::vec2 d = p - glm::vec2(0.5f);
    float angle = std::atan2(d.x, -d.y) * 180.0f / kPi;  // 0 at the top, clockwise
    if (angle < 0.0f) angle += 360.0f;
    // The ring is open from 0 to 75 degrees, which leaves room for the head to the right of the
    // top.
    const bool arc = std::abs(glm::length(d) - 0.30f) < 0.07f && angle > 75.0f;
    // The head sits on the arc's top end and points along it, to the right.
    const float along = p.x - 0.44f;
    // The head is centred on y 0.20, the top of the ring (0.5 - 0.30), and starts at x 0.44, left
    // of the arc's end at 0.5, so they join.
    const bool head = along >= 0.0f && along <= 0.22f && std::abs(p.y - 0.20f) < 0.17f * (0.22f - along) / 0.22f;
    return arc || head ? kWhite : glm::vec4(0.0f);
  });
  return picture;
}

const ImageRef& CameraIcon() {
  static const ImageRef picture = Paint(96, [](glm::vec2 p) {
    // A camera body with rounded corners, a raised viewfinder on top and a ring for the lens.
    const glm::vec2 body = glm::abs(p - glm::vec2(0.5f, 0.56f)) - glm::vec2(0.36f, 0.23f) + 0.06f;
    const float bodyDistance = glm::length(glm::max(body, 0.0f)) + std::min(std::max(body.x, body.y), 0.0f) - 0.06f;
    // The finder narrows upward, from a half width of 0.11 at y 0.34 to 0.07 at 0.24. It reaches
    // 0.01 below the body's top edge at 0.33, which closes the join.
    const bool finder = p.y > 0.24f && p.y < 0.34f && std::abs(p.x - 0.40f) < 0.11f - (0.34f - p.y) * 0.4f;
    const float lens = glm::length(p - glm::vec2(0.5f, 0.57f));
    const bool inBody = bodyDistance < 0.0f && !(lens > 0.10f && lens < 0.155f);
    return inBody || finder ? kWhite : glm::vec4(0.0f);
  });
  return picture;
}

const ImageRef& HeadlightIcon() {
  static const ImageRef picture = Paint(96, [](glm::vec2 p) {
    // The lamp: a half disc flat side left, with five beams running left from the flat side.
    const glm::vec2 d = p - glm::vec2(0.52f, 0.5f);
    // Scaling x by 1.25 squashes the disc, so it reaches 0.208 to the right but 0.26 up and down.
    // The second test hollows it out.
    const bool lamp = d.x >= -0.02f && glm::length(glm::vec2(d.x * 1.25f, d.y)) < 0.26f &&
                      !(d.x > 0.04f && glm::length(glm::vec2(d.x * 1.25f, d.y)) < 0.15f);
    const bool flat = std::abs(d.x + 0.01f) < 0.035f && std::abs(d.y) < 0.26f;
    bool beam = false;
    for (int i = 0; i < 5; ++i) {
      // The beams' right ends sit at y 0.30 to 0.70 in steps of 0.10, and their left ends 0.03
      // lower, so they slope down away from the lamp.
      const float y = 0.30f + 0.10f * static_cast<float>(i);
      beam = beam || SegmentDistance(p, {0.10f, y + 0.03f}, {0.40f, y}) < 0.028f;
    }
    return lamp || flat || beam ? kWhite : glm::vec4(0.0f);
  });
  return picture;
}

const ImageRef& BlinkerArrow(bool right) {
  auto shade = [](glm::vec2 p) {
    // A left arrow: a triangular head and a short shaft.
    const glm::vec2 head[] = {{0.10f, 0.50f}, {0.50f, 0.16f}, {0.50f, 0.84f}};
    const bool shaft = p.x >= 0.48f && p.x <= 0.88f && std::abs(p.y - 0.5f) < 0.15f;
    return InsidePolygon(p, head, 3) || shaft ? kWhite : glm::vec4(0.0f);
  };
  static const ImageRef left = Paint(96, shade);
  // The right arrow is the left one read through a mirror: its tip at x 0.90 samples the left tip
  // at 0.10. Both statics are filled on the first call, whichever side it asks for.
  static const ImageRef rightArrow = Paint(96, [shade](glm::vec2 p) { return shade({1.0f - p.x, p.y}); });
  return right ? rightArrow : left;
}

void PaintAllPictures() {
  CoinIcon();
  RubyIcon();
  CheckIcon();
  ArrowDownIcon();
  WheelPicture();
  HandbrakeSymbol();
  PointingArrow();
  ResetIcon();
  CameraIcon();
  HeadlightIcon();
  BlinkerArrow(false);
  BlinkerArrow(true);
  // The first RimPicture call paints the whole rim set; the later ones find it ready.
  for (int rim = 0; rim < 6; ++rim) RimPicture(rim);
  CaliperPicture();
}

}  // namespace content::ui
