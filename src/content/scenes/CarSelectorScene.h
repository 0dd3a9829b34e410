#pragma once
// The garage (scene "CarSelector"): the showroom with the previous, next and select controls that
// step over the cars the player owns and choose the one to drive, the shown car's name and
// figures, BACK to the main menu, and CUSTOMIZE, the screen that paints the car on show, fits its rims
// and sells the plate.

namespace platform {
class SceneStages;
}

namespace content {

// With `debugControls` the customisation screen has ERASE SAVE, which erases the whole saved state.
void BuildCarSelector(platform::SceneStages& stages, bool debugControls = false);

}  // namespace content
