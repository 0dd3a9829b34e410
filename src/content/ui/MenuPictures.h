#pragma once
// The main menu's own pictures, painted in code and shared: the white glyphs on the social row's
// round buttons (a photo camera, a speech bubble, a play sign, a globe). White, so the buttons' tints
// show through.

#include "platform/render/Image.h"

namespace content::ui {

const platform::render::ImageRef& PhotoCameraGlyph();
const platform::render::ImageRef& SpeechBubbleGlyph();
const platform::render::ImageRef& PlayGlyph();
const platform::render::ImageRef& GlobeGlyph();

}  // namespace content::ui
