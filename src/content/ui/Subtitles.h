#pragma once
// The caption line of the game's sounds in the game's look: a dark glass bar low in the middle of the
// screen, over the driving controls and under the panels, on a canvas of its own ("SubtitlesCanvas"),
// hidden until a sound speaks. The scene fills the behaviour's cues.

#include "driving/SoundCaptions.h"

namespace platform {
class Scene;
}

namespace content::ui {

driving::SoundCaptions& MakeSubtitles(platform::Scene& scene);

}  // namespace content::ui
