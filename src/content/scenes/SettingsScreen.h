#pragma once
// The settings controls: graphics quality, steering scheme, pedal style, sound, and the game's further
// settings, laid out on a panel of the screen kit. One builder serves the "SettingsMenu" scene and the
// settings panel of the main menu, so both always offer the same controls.

namespace platform {
class SceneObject;
}

namespace content {

// Lays the settings controls out under `parent` (a panel that fills the area they may use) and adds
// the behaviours that read, apply and save each choice. Returns the object holding the controls.
platform::SceneObject& BuildSettingsControls(platform::SceneObject& parent);

}  // namespace content
