#include "content/ui/SteeringWheelPictures.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <mutex>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/ui/GamePictures.h"
#include "content/ui/Painter.h"
#include "content/ui/Theme.h"

namespace content::ui {

using platform::render::ImageRef;

namespace {

constexpr int kPixels = 256;

enum class Boss { Round, Oval, Box, Shield, Hexagon };

constexpr glm::vec4 kNone{0.0f};
constexpr glm::vec4 kBlackRim{0.09f, 0.10f, 0.12f, 1.0f};
constexpr glm::vec4 kBrownRim{0.30f, 0.17f, 0.09f, 1.0f};
constexpr glm::vec4 kGreyRim{0.26f, 0.27f, 0.30f, 1.0f};
constexpr glm::vec4 kSilver{0.72f, 0.74f, 0.78f, 1.0f};
constexpr glm::vec4 kDarkSpoke{0.20f, 0.21f, 0.25f, 1.0f};
constexpr glm::vec4 kCarbon{0.13f, 0.13f, 0.15f, 1.0f};
constexpr glm::vec4 kRed{0.86f, 0.10f, 0.12f, 1.0f};
constexpr glm::vec4 kBlue{0.10f, 0.42f, 0.90f, 1.0f};
constexpr glm::vec4 kYellow{1.0f, 0.82f, 0.10f, 1.0f};
constexpr glm::vec4 kGreen{0.20f, 0.75f, 0.30f, 1.0f};
constexpr glm::vec4 kLight{0.85f, 0.86f, 0.88f, 1.0f};

// One wheel's look. Spoke angles are degrees clockwise from the top.
struct WheelLook {
  std::vector<float> spokes;
  float spokeWidth;  // half width at the boss, share of the picture
  bool twinSpokes;   // each spoke two thin bars with a gap
  bool flatBottom;
  Boss boss;
  glm::vec4 rim, spoke, badge;
  glm::vec4 stitch;      // dashes along the rim's upper half; kNone for none
  glm::vec4 topStripe;   // a band across the top of the rim; kNone for none
  glm::vec4 lowerSpoke;  // colour of the lowest spoke when it differs; kNone for the same
  bool paddles;
};

// In the order of kSteeringWheelPictureNames.
const WheelLook& Look(int index) {
  static const std::array<WheelLook, kSteeringWheelPictureCount> looks{{
      // Abarth500: sporty three-spoke, flat bottom, red stripe and stitching.
      {{90, 270, 180}, 0.065f, false, true, Boss::Round, kBlackRim, kDarkSpoke, kRed, kRed, kRed, kNone, false},
      // AudiQ7: four spokes, two low ones close together, silver.
      {{90, 270, 155, 205}, 0.045f, false, false, Boss::Box, kBlackRim, kSilver, kSilver, kNone, kNone, kNone, false},
      // MercEClass: wood rim, three silver spokes, big round boss.
      {{90, 270, 180}, 0.055f, false, false, Boss::Round, kBrownRim, kSilver, kSilver, kNone, kNone, kNone, false},
      // BmwI8: flat bottom, blue stitching and badge, paddles.
      {{90, 270, 180}, 0.055f, false, true, Boss::Round, kBlackRim, kDarkSpoke, kBlue, kBlue, kNone, kNone, true},
      // TeslaModelS: two wide spokes, oval boss, red badge, light stitching.
      {{90, 270}, 0.085f, false, false, Boss::Oval, kBlackRim, kDarkSpoke, kRed, kLight, kNone, kNone, false},
      // GolfGTI: flat bottom, red stitching, silver lower spoke, paddles.
      {{90, 270, 180}, 0.055f, false, true, Boss::Box, kBlackRim, kDarkSpoke, kSilver, kRed, kNone, kSilver, true},
      // MercedesVito: van wheel, grey, four spread spokes.
      {{90, 270, 140, 220}, 0.06f, false, false, Boss::Round, kGreyRim, kGreyRim, kSilver, kNone, kNone, kNone, false},
      // LamborghiniUrus: hexagon boss, yellow stripe and stitching, carbon spokes, paddles.
      {{90, 270, 180}, 0.055f, false, true, Boss::Hexagon, kBlackRim, kCarbon, kYellow, kYellow, kYellow, kNone, true},
      // LamborghiniHuracan: thin spokes, hexagon boss, green stitching, white stripe, paddles.
      {{90, 270, 180}, 0.04f, false, true, Boss::Hexagon, kBlackRim, kCarbon, kYellow, kGreen, kLight, kNone, true},
      // MercedesAClass: twin-bar spokes, flat bottom, red stitching.
      {{90, 270, 180}, 0.05f, true, true, Boss::Round, kBlackRim, kSilver, kSilver, kRed, kNone, kNone, false},
      // AudiR8: flat bottom, box boss, red stitching, red lower spoke, paddles.
      {{90, 270, 180}, 0.05f, false, true, Boss::Box, kBlackRim, kSilver, kSilver, kRed, kNone, kRed, true},
      // PorscheMacan: round rim, gold shield badge, paddles.
      {{90, 270, 180}, 0.055f, false, false, Boss::Shield, kBlackRim, kSilver, kYellow, kNone, kNone, kNone, true},
      // BmwM: thick round rim, blue badge, stitching in blue, lower spoke red.
      {{90, 270, 180}, 0.06f, false, false, Boss::Round, kBlackRim, kDarkSpoke, kBlue, kBlue, kNone, kRed, true},
      // Ferrari458Speciale: flat bottom, yellow shield badge, red stitching and stripe, carbon.
      {{90, 270, 180}, 0.045f, false, true, Boss::Shield, kBlackRim, kCarbon, kYellow, kRed, kRed, kNone, true},
      // DodgeChallenger: heavy spokes, box boss, red badge.
      {{90, 270, 180}, 0.09f, false, false, Boss::Box, kBlackRim, kDarkSpoke, kRed, kNone, kNone, kNone, false},
      // FordMustangGT: oval boss, silver lower spoke, light stitching.
      {{90, 270, 180}, 0.07f, false, false, Boss::Oval, kBlackRim, kDarkSpoke, kSilver, kLight, kNone, kSilver, false},
  }};
  return looks[static_cast<std::size_t>(index)];
}

constexpr float kRimOuter = 0.455f, kRimInner = 0.365f;
constexpr float kFlatY = 0.37f;  // where a flat bottom cuts the rim's outside, below the centre

// Signed distance (negative inside) to the rim's outside edge.
float OutsideDistance(glm::vec2 d, bool flat) {
  const float round = glm::length(d) - kRimOuter;
  return flat ? std::max(round, d.y - kFlatY) : round;
}

// Inside the centre boss of `shape`, scaled by `s` (1 = the boss, smaller for the badge inside it).
bool InBoss(glm::vec2 d, Boss shape, float s) {
  switch (shape) {
    case Boss::Round: return glm::length(d) < 0.13f * s;
    case Boss::Oval: return glm::length(d / glm::vec2(0.165f, 0.11f)) < s;
    case Boss::Box: {
      const glm::vec2 q = glm::abs(d) - glm::vec2(0.15f, 0.10f) * s + 0.03f * s;
      return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) < 0.03f * s;
    }
    case Boss::Shield: {
      const glm::vec2 outline[] = {{-0.11f, -0.11f}, {0.11f, -0.11f}, {0.11f, 0.02f}, {0.0f, 0.13f}, {-0.11f, 0.02f}};
      return InsidePolygon(d / s, outline, 5);
    }
    case Boss::Hexagon: {
      static const std::array<glm::vec2, 6> corners = [] {
        std::array<glm::vec2, 6> out;
        for (std::size_t k = 0; k < out.size(); ++k) out[k] = Direction(30.0f + 60.0f * static_cast<float>(k)) * 0.14f;
        return out;
      }();
      return InsidePolygon(d / s, corners.data(), 6);
    }
  }
  return false;
}

// `lowest`: the spoke nearest straight down, which some wheels colour apart.
glm::vec4 Shade(const WheelLook& w, float lowest, glm::vec2 p) {
  const glm::vec2 d = p - glm::vec2(0.5f);
  const float radius = glm::length(d);
  if (radius > 0.5f) return glm::vec4(0.0f);
  float angle = std::atan2(d.x, -d.y) * 180.0f / kPi;  // 0 at the top, clockwise
  if (angle < 0.0f) angle += 360.0f;
  const float topAngle = std::min(angle, 360.0f - angle);  // 0..180 from the top

  // Paddles behind the rim, upper left and right.
  if (w.paddles)
    for (float a : {62.0f, 298.0f})
      if (SegmentDistance(d, Direction(a) * 0.40f, Direction(a) * 0.49f) < 0.035f &&
          OutsideDistance(d, w.flatBottom) > -0.005f)
        return glm::vec4(0.55f, 0.57f, 0.62f, 1.0f);

  const float outside = OutsideDistance(d, w.flatBottom);
  const float depth = -outside;  // into the rim from its outside edge
  const float band = kRimOuter - kRimInner;
  if (outside > 0.0f) return glm::vec4(0.0f);
  if (depth < band) {
    if (depth < 0.012f) return glm::vec4(glm::mix(glm::vec3(w.rim), glm::vec3(0.85f), 0.6f), 1.0f);  // lit edge
    if (w.topStripe.a > 0.0f && topAngle < 4.5f) return w.topStripe;
    const float middle = 1.0f - std::abs(depth - 0.5f * band) / (0.5f * band);
    if (w.stitch.a > 0.0f && topAngle < 110.0f) {
      const bool dash = std::fmod(angle, 6.0f) < 3.2f;
      for (float at : {0.28f, 0.72f})
        if (dash && std::abs(depth - at * band) < 0.0045f) return w.stitch;
    }
    return glm::vec4(glm::mix(glm::vec3(w.rim), glm::vec3(w.rim) * 2.4f + 0.06f, middle * 0.55f), 1.0f);
  }

  // The boss: a silver edge, dark face, the badge in the middle.
  if (InBoss(d, w.boss, 1.0f)) {
    if (InBoss(d, w.boss, 0.36f)) return w.badge;
    if (!InBoss(d, w.boss, 0.86f)) return kSilver;
    return glm::vec4(0.10f, 0.11f, 0.14f, 1.0f);
  }

  for (float spoke : w.spokes) {
    const float width = w.spokeWidth - radius * 0.04f;  // tapers towards the rim
    const glm::vec2 dir = Direction(spoke);
    const glm::vec2 side(-dir.y, dir.x);
    const glm::vec2 tip = dir * (kRimInner + 0.02f);
    float distance = SegmentDistance(d, glm::vec2(0.0f), tip);
    if (w.twinSpokes)
      distance = std::min(SegmentDistance(d, side * width, tip + side * width * 0.6f),
                          SegmentDistance(d, -side * width, tip - side * width * 0.6f)) *
                 2.2f;
    if (distance < width) {
      const glm::vec4 colour = spoke == lowest && w.lowerSpoke.a > 0.0f ? w.lowerSpoke : w.spoke;
      return distance > width - 0.011f ? glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(0.9f), 0.35f), 1.0f) : colour;
    }
  }
  return glm::vec4(0.0f);
}

}  // namespace

const ImageRef& SteeringWheelPicture(int index) {
  assert(index >= 0 && index < kSteeringWheelPictureCount);
  // Each painted the first time it is asked for (a drive shows one of them); a second caller waits.
  static std::array<std::once_flag, kSteeringWheelPictureCount> painted;
  static std::array<ImageRef, kSteeringWheelPictureCount> pictures;
  const auto i = static_cast<std::size_t>(index);
  std::call_once(painted[i], [index, i] {
    const WheelLook& look = Look(index);
    const float lowest = *std::max_element(look.spokes.begin(), look.spokes.end(), [](float a, float b) {
      return std::abs(a - 180.0f) > std::abs(b - 180.0f);
    });
    pictures[i] = Paint(
        kPixels, [&look, lowest](glm::vec2 p) { return Shade(look, lowest, p); }, 2);
  });
  return pictures[i];
}

void PaintSteeringWheelPictures() {
  for (int i = 0; i < kSteeringWheelPictureCount; ++i) SteeringWheelPicture(i);
}

}  // namespace content::ui
