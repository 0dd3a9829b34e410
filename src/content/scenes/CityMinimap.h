#pragma once
// The parking city's minimap, as an editor would author it: the orthographic camera "MINIMAPCamera"
// high above the car drawing into a texture (no shadows, no fog, no street furniture), the car's icon
// and the bay's map marker that only the map shows, and the two places the map is seen — a framed
// corner of the HUD and the pause screen's large map that the player pans and zooms.

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/render/Image.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace content {

namespace city {
class City;
}

struct Minimap {
  platform::SceneObject* camera = nullptr;  // "MINIMAPCamera"
  platform::SceneObject* icon = nullptr;    // "MinimapPlayerIcon"
  platform::render::RenderTextureRef cornerTexture;
  platform::render::RenderTextureRef pauseTexture;
};

inline constexpr float kMinimapHeight = 575.0f;
inline constexpr float kMinimapSize = 80.0f;  // orthographic half height of the corner map, metres

// The camera above the city's start following the car within the city's edge, the icon, and the
// marker as a child of `bay`.
Minimap BuildMinimap(platform::Scene& scene, platform::SceneObject& bay, const city::City& city);
// The HUD's framed corner map, top left under the pause and reset buttons.
void MinimapCorner(platform::SceneObject& hudRoot, const Minimap& map);
// The pause screen's map, on the left of `pausePanel` (the full-screen shade the pause card sits on).
void PauseMap(platform::SceneObject& pausePanel, const Minimap& map);

}  // namespace content
