#pragma once
// The main menu's REPLAYS: a button under the menu's buttons and the panel it opens ("ReplaysPanel"), listing the
// saved best parks (car, time, hits, date; best first), each with PLAY, which opens the replay scene;
// CLOSE hides the panel. Depends on the kit of content/ui and replay.

namespace platform {
class SceneObject;
}

namespace content {

// The panel on `canvas`, hidden until the button (on `buttons`, the group the menu's buttons slide
// in with) is pressed.
void AddReplaysPanel(platform::SceneObject& canvas, platform::SceneObject& buttons);

}  // namespace content
