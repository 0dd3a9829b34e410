#pragma once
// The speed camera's pictures on the HUD: the white flash over the whole screen and the ticket card
// (the camera icon, "SPEEDING" and the fine with the coin), both hidden until a camera shows them.
// Built on the screen kit (Widgets, GameWidgets). Depends on ui and the game's pictures.

#include <cstdint>
#include <string>

namespace platform {
class SceneObject;
}

namespace content::ui {

// A full-screen white image that takes no touches; hidden.
platform::SceneObject& MakeSpeedCameraFlash(platform::SceneObject& canvas);

// The ticket for `fine` (300 reads "-300"), a card below the top row of the HUD; hidden.
platform::SceneObject& MakeSpeedTicket(platform::SceneObject& canvas, const std::string& name, std::int32_t fine);

}  // namespace content::ui
