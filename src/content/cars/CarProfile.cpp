#include "content/cars/CarProfile.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace content::cars {
namespace {

// How each body style draws its outline, as heights relative to the car's height and the belt.
struct StyleShape {
  float beltRatio;   // belt height over the car's height
  float bonnetDrop;  // belt to the front edge of the bonnet
  float noseDrop;    // bonnet front edge to the top of the nose
  float deckRise;    // belt to the boot deck (0 for cars whose tailgate ends at the belt)
  float tailDrop;    // boot deck to the top of the tail
  float wedge;       // belt rise from nose to tail
  float noseTaper;   // plan-view narrowing of the nose
  bool bPillar;      // a pillar between front and rear side windows
};

// Indexed by BodyStyle.
constexpr StyleShape kStyles[] = {
    /* Hatchback */ {0.64f, 0.07f, 0.08f, 0.02f, 0.05f, 0.03f, 0.09f, true},
    /* Sedan     */ {0.65f, 0.07f, 0.08f, 0.07f, 0.07f, 0.03f, 0.09f, true},
    /* Coupe     */ {0.67f, 0.08f, 0.08f, 0.06f, 0.06f, 0.04f, 0.10f, true},
    /* Suv       */ {0.62f, 0.05f, 0.09f, 0.02f, 0.05f, 0.02f, 0.07f, true},
    /* Van       */ {0.53f, 0.02f, 0.10f, 0.00f, 0.04f, 0.00f, 0.06f, true},
    /* Muscle    */ {0.70f, 0.02f, 0.07f, 0.06f, 0.05f, 0.02f, 0.07f, true},
    /* Supercar  */ {0.69f, 0.17f, 0.07f, 0.03f, 0.05f, 0.05f, 0.13f, false},
    /* Estate    */ {0.65f, 0.07f, 0.08f, 0.02f, 0.05f, 0.02f, 0.09f, true},
};

const StyleShape& ShapeOf(BodyStyle style) { return kStyles[static_cast<int>(style)]; }

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
float Smooth(float x) {
  x = Clamp01(x);
  return x * x * (3.0f - 2.0f * x);
}
// Quarter circle from 0 to 1: steep at 0, flat at 1.
float Circle(float x) {
  x = Clamp01(x);
  return std::sqrt(1.0f - (1.0f - x) * (1.0f - x));
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

constexpr float kNoseRun = 0.32f;  // front bumper rounding into the bonnet
constexpr float kTailRun = 0.22f;  // boot deck rounding down into the tail
constexpr float kCrown = 0.02f;    // roof rise at its middle over its ends

}  // namespace

CarProfile::CarProfile(const CarSpec& spec) : spec_(&spec) {
  const StyleShape& s = ShapeOf(spec.style);
  const float L = spec.length;
  screenBase_ = std::clamp(spec.bonnetLength, kNoseRun + 0.1f, L * 0.5f);
  roofEnd_ = std::clamp(spec.roofEnd, screenBase_ + 0.8f, L - 0.08f);
  roofStart_ = std::clamp(screenBase_ + spec.screenRun, screenBase_ + 0.2f, roofEnd_ - 0.3f);
  deckStart_ = std::clamp(roofEnd_ + spec.rearRun, roofEnd_ + 0.05f, L - 0.04f);
  beltBase_ = spec.height * s.beltRatio;
  wedge_ = s.wedge;
  bonnetFront_ = beltBase_ - s.bonnetDrop;
  nose_ = bonnetFront_ - s.noseDrop;
  cowl_ = beltBase_ + 0.03f;
  deck_ = beltBase_ + s.deckRise;
  tail_ = deck_ - s.tailDrop;
}

float CarProfile::Top(float u) const {
  const float L = spec_->length;
  const float H = spec_->height;
  const float roof = H - kCrown;
  u = std::clamp(u, 0.0f, L);
  if (u < kNoseRun) return Lerp(nose_, bonnetFront_, Circle(u / kNoseRun));
  if (u < screenBase_) return Lerp(bonnetFront_, cowl_, (u - kNoseRun) / (screenBase_ - kNoseRun));
  if (u < roofStart_) {
    // The screen leaves the cowl steeply and curves into the roof.
    const float x = (u - screenBase_) / (roofStart_ - screenBase_);
    return Lerp(cowl_, roof, std::sin(x * glm::half_pi<float>()));
  }
  if (u < roofEnd_) return roof + kCrown * std::sin(glm::pi<float>() * (u - roofStart_) / (roofEnd_ - roofStart_));
  if (u < deckStart_) return Lerp(roof, deck_, Smooth((u - roofEnd_) / (deckStart_ - roofEnd_)));
  const float tailRun = std::min(kTailRun, L - deckStart_);
  const float tailFrom = L - tailRun;
  if (u < tailFrom) return deck_ - 0.01f * (u - deckStart_) / std::max(0.01f, tailFrom - deckStart_);
  const float x = (u - tailFrom) / std::max(0.01f, tailRun);
  return Lerp(deck_ - 0.01f, tail_, 1.0f - Circle(1.0f - x));
}

float CarProfile::Belt(float u) const {
  const float belt = beltBase_ + wedge_ * (u / spec_->length - 0.5f);
  return std::min(belt, Top(u) - 0.015f);
}

float CarProfile::Bottom(float u) const {
  const float L = spec_->length;
  float b = spec_->groundClearance;
  // Bumper lips rise towards the ends (approach and departure angles).
  constexpr float kFrontLift = 0.10f, kFrontRun = 0.40f, kRearLift = 0.16f, kRearRun = 0.50f;
  if (u < kFrontRun) b += kFrontLift * (1.0f - u / kFrontRun) * (1.0f - u / kFrontRun);
  if (u > L - kRearRun) {
    const float x = (u - (L - kRearRun)) / kRearRun;
    b += kRearLift * x * x;
  }
  const float r = archRadius();
  for (float axle : {frontAxleU(), rearAxleU()}) {
    const float d = std::abs(u - axle);
    if (d < r) b = std::max(b, spec_->wheelRadius + std::sqrt(r * r - d * d));
  }
  return std::min(b, Belt(u) - 0.08f);
}

float CarProfile::HalfWidth(float u) const {
  const float L = spec_->length;
  const float noseTaper = ShapeOf(spec_->style).noseTaper;
  const float front = 1.0f - Circle(u / 0.6f);
  const float rear = 1.0f - Circle((L - u) / 0.5f);
  return spec_->width * 0.5f * (1.0f - noseTaper * front - 0.07f * rear);
}

float CarProfile::TopHalfWidth(float u) const {
  const float w = HalfWidth(u);
  const float glassHeight = Top(u) - Belt(u);
  return Lerp(w * 0.93f, w * spec_->roofTaper, Clamp01(glassHeight / 0.3f));
}

ProfileZone CarProfile::Zone(float u) const {
  if (u < screenBase_) return ProfileZone::Bonnet;
  if (u < roofStart_) return ProfileZone::Windscreen;
  if (u < roofEnd_) return ProfileZone::Roof;
  if (u < deckStart_) return ProfileZone::RearWindow;
  return ProfileZone::Boot;
}

bool CarProfile::IsPillar(float u) const {
  if (u > roofEnd_ - 0.07f) return true;  // the pillar behind the last side window
  if (spec_->style == BodyStyle::Van) {
    // Sliding-door van: pillars behind the cab and between the rear side windows.
    for (float p = roofStart_ + 0.75f; p < roofEnd_ - 0.5f; p += 1.05f)
      if (std::abs(u - p) < 0.05f) return true;
    return false;
  }
  if (!ShapeOf(spec_->style).bPillar) return false;
  const float b = roofStart_ + 0.45f * (roofEnd_ - roofStart_);
  return std::abs(u - b) < 0.045f;
}

std::vector<float> CarProfile::KeyStations() const {
  // clang-format off
  std::vector<float> keys{0.0f, kNoseRun, screenBase_, screenBase_ + 0.4f * (roofStart_ - screenBase_), roofStart_, roofEnd_ - 0.07f, roofEnd_,
                          deckStart_, spec_->length - kTailRun, spec_->length};
  // clang-format on
  const float r = archRadius();
  for (float axle : {frontAxleU(), rearAxleU()}) {
    keys.push_back(axle - r);
    keys.push_back(axle + r);
  }
  if (spec_->style == BodyStyle::Van) {
    for (float p = roofStart_ + 0.75f; p < roofEnd_ - 0.5f; p += 1.05f) {
      keys.push_back(p - 0.05f);
      keys.push_back(p + 0.05f);
    }
  } else if (ShapeOf(spec_->style).bPillar) {
    const float b = roofStart_ + 0.45f * (roofEnd_ - roofStart_);
    keys.push_back(b - 0.045f);
    keys.push_back(b + 0.045f);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace content::cars
