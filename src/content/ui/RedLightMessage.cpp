#include "content/ui/RedLightMessage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "content/ui/GameWidgets.h"
#include "content/ui/Painter.h"
#include "content/ui/Widgets.h"
#include "parking/RedLightText.h"
#include "platform/anim/Animation.h"
#include "platform/core/Ref.h"

namespace content::ui {

namespace {
constexpr glm::vec4 kHousing{0.13f, 0.13f, 0.15f, 1.0f};
constexpr glm::vec4 kSignalRed{0.86f, 0.07f, 0.06f, 1.0f};

// Signed distance to a rounded box of half size `half` and corner `radius` centred at `c`.
float RoundedBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - c) - half + radius;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
}  // namespace

const platform::render::ImageRef& RedTrafficLightIcon() {
  static const platform::render::ImageRef picture = Paint(128, [](glm::vec2 p) {
    // An upright head: a light grey rim round a dark body, three lamps one above the other, the top
    // one lit, white-hot at its middle, with a red glow spilling past the head.
    const float head = RoundedBox(p, {0.5f, 0.5f}, {0.27f, 0.47f}, 0.14f);
    constexpr float kLampY[3] = {0.205f, 0.5f, 0.795f};
    constexpr float kLampRadius = 0.125f;
    const glm::vec4 dark[3] = {{0.35f, 0.07f, 0.06f, 1.0f}, {0.38f, 0.27f, 0.05f, 1.0f}, {0.06f, 0.30f, 0.13f, 1.0f}};
    if (head < 0.0f) {
      for (int i = 0; i < 3; ++i) {
        const float r = glm::length(p - glm::vec2(0.5f, kLampY[i]));
        if (r >= kLampRadius) continue;
        if (i != 0) return dark[i];
        const float t = std::clamp(r / kLampRadius, 0.0f, 1.0f);
        return glm::mix(glm::vec4(1.0f, 0.80f, 0.72f, 1.0f), glm::vec4(1.0f, 0.10f, 0.06f, 1.0f), std::sqrt(t));
      }
      return head > -0.04f ? glm::vec4(0.80f, 0.80f, 0.82f, 1.0f) : glm::vec4(0.07f, 0.07f, 0.09f, 1.0f);
    }
    const float glow = glm::length(p - glm::vec2(0.5f, kLampY[0]));
    if (glow < 0.36f) return glm::vec4(1.0f, 0.18f, 0.08f, 0.5f * (1.0f - glow / 0.36f));
    return glm::vec4(0.0f);
  });
  return picture;
}

platform::SceneObject& MakeRedLightMessage(platform::SceneObject& canvas, std::int32_t fine) {
  const std::string name(kRedLightMessageName);
  // Where the speed tickets show.
  SceneObject& card = MakeFineCard(canvas, {.name = name,
                                            .title = "RED LIGHT",
                                            .titleColour = glm::vec4(1.0f, 0.30f, 0.24f, 1.0f),
                                            .bandColour = kHousing,
                                            .icon = RedTrafficLightIcon(),
                                            .iconSize = 112.0f,
                                            .iconInset = 18.0f,
                                            .fine = fine});
  auto& hider = card.AddComponent<parking::RedLightText>();
  hider.redLightText = card;
  const platform::Ref<parking::RedLightText> hide(hider);

  // In, hold, out; every graphic of the card fades with it, and the card settles from a little larger.
  const float in = kRedLightFadeSeconds;
  const float out = kRedLightFadeSeconds + kRedLightHoldSeconds;
  const float end = kRedLightMessageSeconds;
  auto fade = [&](float alpha) {
    return std::vector<platform::anim::Keyframe>{{0.0f, 0.0f}, {in, alpha}, {out, alpha}, {end, 0.0f}};
  };
  platform::anim::AnimationClip clip(std::string(kRedLightMessageClip), end);
  clip.Alpha(fade(kFineCardPaper.a))
      .Scale({{0.0f, {1.12f, 1.12f, 1.0f}}, {in, {1.0f, 1.0f, 1.0f}}}, platform::anim::Interp::Smooth)
      .Event(end, [hide] {
        if (hide) hide->OnDisableRedLightAnim();
      });
  for (const char* part : {"Band", "Icon", "Title", "Fine"}) clip.Alpha(fade(1.0f), {}, name + part);
  auto& animation = card.AddComponent<platform::anim::Animation>();
  animation.AddClip(std::move(clip));
  animation.playAutomatically = true;  // each time the card is shown
  card.SetActive(false);
  return card;
}

}  // namespace content::ui
