#pragma once
// The speedometer dial of the driving HUD, in the look of a real car gauge: a dark face in a chrome
// bezel with white ticks over 0..180 km/h (red from 140), a red needle on a hub, the gear letter
// above the hub (P, R, N, D, each in its colour) and a small digital km/h readout under it. MakeSpeedometerDial builds
// the object tree the Speedometer behaviour finds
// ("Needle", "speedLabelTemplate" with its "speedText") and puts the behaviour on it, which makes the
// eleven scale labels at once; the scene sets its `target` to the player's VehicleBody:
//
//   auto& dial = ui::MakeSpeedometerDial(canvas.object(), {.rect = {.anchor = ui::Anchor::BottomRight,
//                                                                   .position = {-40, -40}, .size = {300, 300}}});
//   dial.target = *car.GetComponent<platform::vehicle::VehicleBody>();

#include <string>

#include "content/ui/Widgets.h"
#include "driving/Speedometer.h"
#include "platform/render/Image.h"

namespace content::ui {

struct SpeedometerDialDef {
  std::string name = "Speedometer";
  // Square; layout units.
  RectDef rect{.anchor = Anchor::BottomRight, .position = {-40, -40}, .size = {300, 300}};
};

driving::Speedometer& MakeSpeedometerDial(SceneObject& parent, const SpeedometerDialDef& def);

// The dial's pictures, painted once per run and shared (safe on any thread).
const platform::render::ImageRef& SpeedometerFace();
const platform::render::ImageRef& SpeedometerNeedle();  // pointing right from the picture's centre
const platform::render::ImageRef& SpeedometerHub();

}  // namespace content::ui
