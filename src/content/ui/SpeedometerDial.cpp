#include "content/ui/SpeedometerDial.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "content/ui/Painter.h"
#include "content/ui/Theme.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "state/ContentNames.h"

namespace content::ui {

using platform::render::ImageRef;

namespace {

// The scale: 230° clockwise from 210° (lower left) over 0..180 km/h, as the Speedometer turns.
constexpr float kSweep = driving::Speedometer::ZERO_SPEED_ANGLE - driving::Speedometer::MAX_SPEED_ANGLE;
constexpr float kScaleMax = 180.0f;
constexpr float kRedFrom = 140.0f;               // km/h
constexpr float kMajorStep = kSweep / 10.0f;     // a numbered tick every 18 km/h
constexpr float kMinorStep = kMajorStep / 5.0f;  // and four between
// Shares of the picture's size (its radius is 0.5).
constexpr float kBezelInner = 0.468f;
constexpr float kFaceRadius = 0.458f;
constexpr float kArcInner = 0.418f, kArcOuter = 0.424f;
constexpr float kMajorInner = 0.345f, kMinorInner = 0.388f;
constexpr float kRedBandOuter = 0.44f;
constexpr float kLabelRadius = 0.29f;

glm::vec4 Opaque(glm::vec3 c) { return {c, 1.0f}; }

glm::vec4 Face(glm::vec2 p) {
  const glm::vec2 d = p - glm::vec2(0.5f);
  const float r = glm::length(d);
  if (r > 0.5f) return glm::vec4(0.0f);
  if (r > kBezelInner) {
    // Chrome: lit from the top left, rounder in the middle of its width.
    const float light = 0.5f + 0.5f * glm::dot(d / r, glm::normalize(glm::vec2(-1.0f, -1.0f)));
    const float bulge = 1.0f - std::abs(r - 0.484f) / 0.016f;
    return Opaque(glm::mix(glm::vec3(0.22f, 0.24f, 0.27f), glm::vec3(0.90f, 0.92f, 0.95f), light) *
                  (0.72f + 0.28f * bulge));
  }
  if (r > kFaceRadius) return Opaque(glm::vec3(0.02f, 0.02f, 0.03f));
  const glm::vec3 face =
      glm::mix(glm::vec3(0.14f, 0.15f, 0.18f), glm::vec3(0.035f, 0.04f, 0.05f), glm::smoothstep(0.0f, kFaceRadius, r));

  // Where the point lies along the scale, degrees from its start.
  const float theta = glm::degrees(std::atan2(-d.y, d.x));  // anticlockwise from right; y points down
  float s = std::fmod(driving::Speedometer::ZERO_SPEED_ANGLE - theta + 720.0f, 360.0f);
  if (s > 358.0f) s -= 360.0f;
  if (s < -2.0f || s > kSweep + 2.0f) return Opaque(face);
  const bool red = s / kSweep * kScaleMax >= kRedFrom - 1.0f;
  const glm::vec3 ink = red ? glm::vec3(0.96f, 0.20f, 0.14f) : glm::vec3(0.96f);
  const bool onScale = s >= 0.0f && s <= kSweep;
  if (onScale && r > kArcInner && r < kArcOuter) return Opaque(ink);
  const auto arcTo = [&](float step) {
    const float tick = std::clamp(std::round(s / step) * step, 0.0f, kSweep);
    return std::abs(s - tick) * kPi / 180.0f * r;  // distance along the arc, picture units
  };
  if (r > kMajorInner && r < kArcOuter && arcTo(kMajorStep) < 0.0085f) return Opaque(ink);
  if (r > kMinorInner && r < kArcOuter && arcTo(kMinorStep) < 0.0040f) return Opaque(ink);
  if (red && onScale && r > kArcOuter && r < kRedBandOuter) return Opaque(glm::vec3(0.78f, 0.09f, 0.06f));
  return Opaque(face);
}

// Red, tapering from the hub to the tip along +x, with a dark counterweight behind the hub.
glm::vec4 Needle(glm::vec2 p) {
  const glm::vec2 d = p - glm::vec2(0.5f);
  constexpr float kTail = -0.065f, kTip = 0.43f, kRoot = 0.021f, kPoint = 0.004f;
  if (d.x < kTail || d.x > kTip) return glm::vec4(0.0f);
  const float half = d.x < 0.0f ? kRoot : glm::mix(kRoot, kPoint, d.x / kTip);
  const float across = std::abs(d.y);
  if (across > half) return glm::vec4(0.0f);
  if (d.x < -0.03f) return Opaque(glm::vec3(0.16f, 0.17f, 0.19f));
  if (across > half - 0.0045f) return Opaque(glm::vec3(0.45f, 0.03f, 0.02f));
  return Opaque(glm::mix(glm::vec3(0.80f, 0.06f, 0.03f), glm::vec3(1.0f, 0.38f, 0.22f), 1.0f - across / half));
}

glm::vec4 Hub(glm::vec2 p) {
  const glm::vec2 d = p - glm::vec2(0.5f);
  const float r = glm::length(d);
  if (r > 0.48f) return glm::vec4(0.0f);
  if (r > 0.36f) {
    const float light = 0.5f + 0.5f * glm::dot(d / r, glm::normalize(glm::vec2(-1.0f, -1.0f)));
    return Opaque(glm::mix(glm::vec3(0.25f, 0.27f, 0.30f), glm::vec3(0.85f, 0.87f, 0.90f), light));
  }
  const float shine = std::max(0.0f, 1.0f - glm::length(p - glm::vec2(0.40f, 0.38f)) * 5.0f);
  return Opaque(glm::mix(glm::vec3(0.05f, 0.05f, 0.06f), glm::vec3(0.30f, 0.31f, 0.34f), shine));
}

SceneObject& MakeGroup(SceneObject& parent, const std::string& name, const RectDef& rect) {
  SceneObject& object = parent.scene().CreateObject(name, &parent);
  ApplyRect(object.AddComponent<RectTransform>(), rect);
  return object;
}

}  // namespace

const ImageRef& SpeedometerFace() {
  static const ImageRef picture = Paint(384, Face, 3);
  return picture;
}

const ImageRef& SpeedometerNeedle() {
  static const ImageRef picture = Paint(256, Needle, 3);
  return picture;
}

const ImageRef& SpeedometerHub() {
  static const ImageRef picture = Paint(96, Hub, 3);
  return picture;
}

driving::Speedometer& MakeSpeedometerDial(SceneObject& parent, const SpeedometerDialDef& def) {
  const float size = def.rect.size.x;  // the dial is square
  Image& face = MakeImage(parent, {.name = def.name, .rect = def.rect, .sprite = SpeedometerFace()});
  SceneObject& dial = face.object();

  // The digital readout under the hub, clear of the needle's sweep.
  MakePanel(dial,
            {.name = "SpeedReadoutPanel",
             .rect = {.anchor = Anchor::Center, .position = {0, size * 0.25f}, .size = {size * 0.30f, size * 0.14f}},
             .color = glm::vec4(0.01f, 0.02f, 0.03f, 0.95f),
             .cornerRadius = size * 0.03f,
             .raycastTarget = false});
  Text& readout = MakeLabel(
      dial, {.name = "SpeedReadout",
             .rect = {.anchor = Anchor::Center, .position = {0, size * 0.25f}, .size = {size * 0.30f, size * 0.14f}},
             .text = "0",
             .fontSize = size * 0.105f,
             .color = glm::vec4(0.62f, 0.95f, 1.0f, 1.0f),
             .wrap = false});
  MakeLabel(dial,
            {.name = "SpeedUnit",
             .rect = {.anchor = Anchor::Center, .position = {0, size * 0.365f}, .size = {size * 0.3f, size * 0.07f}},
             .text = "km/h",
             .fontSize = size * 0.055f,
             .color = kSoftText,
             .bold = false,
             .wrap = false});

  // The gear letter above the hub, large and in the gear's colour; the needle passes over it only
  // at motorway speeds.
  Text& gear = MakeLabel(
      dial, {.name = "GearLetter",
             .rect = {.anchor = Anchor::Center, .position = {0, -size * 0.15f}, .size = {size * 0.24f, size * 0.18f}},
             .text = "P",
             .fontSize = size * 0.16f,
             .wrap = false});

  // The template the scale labels are made from: a point at the hub, its text out to the right, so
  // turning the template about the hub carries the text round the dial.
  SceneObject& labelTemplate =
      MakeGroup(dial, std::string(state::kSpeedLabelTemplateName), {.anchor = Anchor::Center, .size = {0, 0}});
  MakeLabel(
      labelTemplate,
      {.name = std::string(state::kSpeedTextName),
       .rect = {.anchor = Anchor::Center, .position = {size * kLabelRadius, 0}, .size = {size * 0.2f, size * 0.1f}},
       .text = "0",
       .fontSize = size * 0.054f,
       .wrap = false});

  Image& needle = MakeImage(dial, {.name = std::string(state::kNeedleName),
                                   .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                                   .sprite = SpeedometerNeedle()});
  MakeImage(needle.object(), {.name = "Hub",
                              .rect = {.anchor = Anchor::Center, .size = {size * 0.15f, size * 0.15f}},
                              .sprite = SpeedometerHub()});

  // Last, so it finds its children when it wakes.
  auto& speedometer = dial.AddComponent<driving::Speedometer>();
  speedometer.speedReadout = readout;
  speedometer.gearReadout = gear;
  speedometer.parkColor = glm::vec4(0.55f, 0.78f, 1.0f, 1.0f);
  speedometer.reverseColor = kBrakeRed;
  speedometer.driveColor = kGasGreen;
  speedometer.neutralColor = kGold;
  return speedometer;
}

}  // namespace content::ui
