#pragma once
// The red-light message on the HUD: a card with a traffic light showing red, "RED LIGHT" and the fine
// with the coin. It fades in when shown, holds about two seconds and fades out; the clip's end event
// hides it again (RedLightText on the card). Hidden until a red-light volume shows it. Built on the
// screen kit (Widgets, GameWidgets). Depends on ui, anim, the game's pictures and parking/RedLightText.

#include <cstdint>
#include <string_view>

#include "platform/render/Image.h"

namespace platform {
class SceneObject;
}

namespace content::ui {

inline constexpr std::string_view kRedLightMessageName = "RedLightText";
inline constexpr std::string_view kRedLightMessageClip = "RedLightTextAnim";
inline constexpr float kRedLightFadeSeconds = 0.25f;
inline constexpr float kRedLightHoldSeconds = 2.0f;
inline constexpr float kRedLightMessageSeconds = 2.0f * kRedLightFadeSeconds + kRedLightHoldSeconds;

// A traffic light's head with its top lamp lit red, the other two dark.
const platform::render::ImageRef& RedTrafficLightIcon();

// The message for `fine` (200 reads "-200"), a card below the top row of the HUD; hidden.
platform::SceneObject& MakeRedLightMessage(platform::SceneObject& canvas, std::int32_t fine);

}  // namespace content::ui
