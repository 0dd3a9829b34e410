#pragma once
// The rewarded videos' picture: a screen with a play triangle, white for tinting, on the buttons that
// offer a video (free bonus, test drive, double up). Painted once per run and shared.

#include "platform/render/Image.h"

namespace content::ui {

const platform::render::ImageRef& VideoIcon();

}  // namespace content::ui
