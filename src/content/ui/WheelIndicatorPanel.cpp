#include "content/ui/WheelIndicatorPanel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "content/ui/GameWidgets.h"
#include "content/ui/Painter.h"
#include "content/ui/Theme.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace content::ui {

using platform::render::ImageRef;

namespace {

// The body in the picture's unit square: half its width and length, and the corners' radius.
constexpr glm::vec2 kBodyHalf{0.2f, 0.46f};
constexpr float kBodyCorner = 0.09f;
// The tyres, as shares of the card: size, and their centres off the card's middle.
constexpr glm::vec2 kTyreShare{0.14f, 0.18f};
constexpr glm::vec2 kTyreOffsetShare{0.37f, 0.265f};

float RoundedBoxDistance(glm::vec2 p, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p) - (half - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

glm::vec4 Opaque(glm::vec3 c) { return {c, 1.0f}; }

glm::vec4 CarFromAbove(glm::vec2 p) {
  const glm::vec2 d = p - glm::vec2(0.5f);
  const float edge = RoundedBoxDistance(d, kBodyHalf, kBodyCorner);
  if (edge > 0.0f) return glm::vec4(0.0f);
  if (edge > -0.014f) return Opaque(glm::vec3(0.55f));  // the outline
  const float across = std::abs(d.x);
  // Windscreen (a trapezoid, narrower at the top), roof, rear window, front to back (y down).
  if (d.y > -0.24f && d.y < -0.12f && across < 0.15f - 0.25f * (-0.12f - d.y))
    return Opaque(glm::vec3(0.16f, 0.18f, 0.22f));
  if (d.y >= -0.12f && d.y < 0.22f && across < 0.15f) return Opaque(glm::vec3(0.80f));
  if (d.y >= 0.24f && d.y < 0.33f && across < 0.14f) return Opaque(glm::vec3(0.16f, 0.18f, 0.22f));
  // Headlights at the front corners, so the front reads at a glance.
  if (d.y < -0.41f && across > 0.08f && across < 0.16f) return Opaque(glm::vec3(1.0f, 0.95f, 0.70f));
  return Opaque(glm::vec3(1.0f));
}

}  // namespace

const ImageRef& CarTopView() {
  static const ImageRef picture = Paint(192, CarFromAbove, 3);
  return picture;
}

driving::WheelIndicator& MakeWheelIndicatorPanel(SceneObject& parent, const WheelIndicatorDef& def) {
  SceneObject& holder = parent.scene().CreateObject(def.name, &parent);
  ApplyRect(holder.AddComponent<RectTransform>(), def.rect);
  const glm::vec2 size = def.rect.size;

  Image& card = Glass(holder, def.name + "View", {.anchor = Anchor::Stretch, .size = {0, 0}}, 0.24f * size.x);
  card.raycastTarget = false;
  const float carSize = std::min(size.x * 1.7f, size.y * 0.92f);
  Image& car = MakeImage(card.object(), {.name = def.name + "Car",
                                         .rect = {.anchor = Anchor::Center, .size = {carSize, carSize}},
                                         .sprite = CarTopView()});

  auto& indicator = holder.AddComponent<driving::WheelIndicator>();
  indicator.view = card.object();
  indicator.body = car;
  // clang-format off
  constexpr std::array<const char*, 4> kNames = {"FL", "FR", "RL", "RR"};
  constexpr std::array<glm::vec2, 4> kSides = {glm::vec2{-1, -1}, glm::vec2{1, -1}, glm::vec2{-1, 1}, glm::vec2{1, 1}};
  // clang-format on
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const glm::vec2 tyre = kTyreShare * size;
    Image& wheel =
        MakePanel(card.object(),
                  {.name = def.name + kNames[i],
                   .rect = {.anchor = Anchor::Center, .position = kSides[i] * kTyreOffsetShare * size, .size = tyre},
                   .color = indicator.unlitColor,
                   .cornerRadius = 0.3f * tyre.x,
                   .raycastTarget = false});
    indicator.wheels[i] = wheel;
  }
  indicator.litColor = kGasGreen;
  return indicator;
}

}  // namespace content::ui
