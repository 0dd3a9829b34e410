#pragma once
// The screen parts the garage and the shop share over the showroom: the title, BACK to the main
// menu, the shown car's name and figures, and the previous and next controls.

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace platform {
class Scene;
}

namespace garage {
class CarSelector;
}

namespace content {

struct ShowroomControls {
  platform::SceneObject* canvas = nullptr;
  platform::ui::Button* previous = nullptr;  // "PreviousCarButton"
  platform::ui::Button* next = nullptr;      // "NextCarButton"
};

// Builds the canvas with the title `title`, BACK, the car card following `showroom` and the two step
// controls (bound to nothing: each scene binds its own stepping).
ShowroomControls BuildShowroomUi(platform::Scene& scene, garage::CarSelector& showroom, const std::string& title);

}  // namespace content
