#pragma once
// The game's pictures painted in code: the coin and the ruby of the balances, a tick and a drop-down
// arrow for the controls, and the HUD's steering wheel, handbrake symbol, pointing arrow, reset
// arrow, camera, headlamp and blinker arrows. Each is painted once per run and shared.

#include <vector>

#include "platform/render/Image.h"

namespace content::ui {

platform::render::ImageRef CoinIcon();
platform::render::ImageRef RubyIcon();
// White, for tinting: a toggle's tick and a drop-down's arrow.
platform::render::ImageRef CheckIcon();
platform::render::ImageRef ArrowDownIcon();

// The HUD's own steering wheel, three spokes, standing straight (the HUD turns it); the middle of
// its rim is kWheelRimRadius of the picture out from the centre.
inline constexpr float kWheelRimRadius = 0.41f;
const platform::render::ImageRef& WheelPicture();

// White, so a button's state tint shows through: a "P" in a ring between two brackets.
const platform::render::ImageRef& HandbrakeSymbol();
// A fat yellow arrow with a dark outline, pointing right.
const platform::render::ImageRef& PointingArrow();
// A clockwise circular arrow.
const platform::render::ImageRef& ResetIcon();
// A camera: the HUD's button that changes the view.
const platform::render::ImageRef& CameraIcon();

// White, so the light buttons' tints show through: a headlamp with its beams (the beams to the left),
// and a blinker arrow pointing left or right.
const platform::render::ImageRef& HeadlightIcon();
const platform::render::ImageRef& BlinkerArrow(bool right);

// Paints every picture above and the customisation screen's now; safe on any thread (a call
// elsewhere meanwhile waits for the picture it asks for), so a worker can paint them while the window
// opens. The sixteen steering wheels are not among them: a drive paints the one it shows.
void PaintAllPictures();

}  // namespace content::ui
