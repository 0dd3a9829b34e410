#pragma once
// "Park it for me" in a driving scene: the show-me manager with the city to plan in, its banner
// ("SHOWING YOU HOW" with STOP) and its prompt ("Pull the handbrake") on a canvas of their own, and
// the SHOW ME button a panel puts where it wants it. Depends on the content kit (ui/Widgets) and
// parking/ShowMeManager.

#include <functional>
#include <memory>

#include "content/ui/Widgets.h"
#include "parking/ShowMeManager.h"
#include "platform/core/Ref.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace content {

namespace city {
class CitySlot;
}

// The manager on an object "ShowMeManager", planning in the city of `slot`, with its banner and prompt.
parking::ShowMeManager& AddShowMe(platform::Scene& scene, std::shared_ptr<city::CitySlot> slot);

// A SHOW ME button on `parent` at `rect`: runs `before` (resuming the game), then starts the show.
// Outside a free show it says what it costs and, greyed, that it "needs 1 ruby".
platform::ui::Button& ShowMeButton(platform::SceneObject& parent, const ui::RectDef& rect,
                                   const platform::Ref<parking::ShowMeManager>& showMe, std::function<void()> before);

}  // namespace content
