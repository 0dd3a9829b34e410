#pragma once
// The garage (scene "CarSelector"): the showroom with the previous, next and select controls that
// step over the cars the player owns and choose the one to drive, the shown car's name and
// figures, and BACK to the main menu.

namespace platform {
class SceneStages;
}

namespace content {

void BuildCarSelector(platform::SceneStages& stages);

}  // namespace content
