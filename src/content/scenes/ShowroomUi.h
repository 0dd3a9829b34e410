#pragma once
// The garage's car-selection screen over the showroom: the title, BACK to the main menu, the shown
// car's name and figures, and the previous and next controls, all under one object so the screen is
// shown and hidden as one.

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
  platform::SceneObject* screen = nullptr;   // "CarSelectorUI", under the canvas: the screen's controls
  platform::ui::Button* previous = nullptr;  // "PreviousCarButton"
  platform::ui::Button* next = nullptr;      // "NextCarButton"
};

// Builds the canvas and, in its screen object, the title `title`, BACK, the car card following
// `showroom` and the two step controls (bound to nothing: the scene binds its own stepping).
ShowroomControls BuildShowroomUi(platform::Scene& scene, garage::CarSelector& showroom, const std::string& title);

}  // namespace content
