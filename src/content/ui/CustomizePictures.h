#pragma once
// The customisation screen's pictures painted in code: each rim set seen face on, drawn from the same
// design as its wheel mesh (content/cars/CarWheels.cpp: spoke groups, split spokes, spoke width and
// metal finish), and a disc brake with its caliper. Each is painted once per run and shared.

#include "platform/render/Image.h"

namespace content::ui {

// Rim number 0..5 (rim set 1..6); any other number paints rim number 0.
platform::render::ImageRef RimPicture(int rimNumber);
// A drilled brake disc with the caliper gripping it at the top right.
platform::render::ImageRef CaliperPicture();

}  // namespace content::ui
