#pragma once
// The game's own icon, as the desktop shows it: a red car in profile driving over the blue
// parking-bay sign with its white "P", on a rounded square. Painted in code at any size, so the
// build makes each size the desktop asks for without scaling one picture.

#include "platform/render/Image.h"

namespace content::ui {

// A `size` square picture with straight alpha, clear outside the rounded square.
platform::render::ImageRef AppIcon(int size);

}  // namespace content::ui
