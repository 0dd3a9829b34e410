#pragma once
// The accessibility and comfort settings applied to a driving scene (the parking city, the tutorial,
// the two levels) once it is built: the interface size, the colour-safe palette on the HUD, the route
// and the bay (with cues besides colour: distances in figures under the sensor bars, check marks on
// the wheel indicator), the one-handed layout of the driving controls, the handbrake held or
// toggled, reduced camera motion, the caption line and the controller rumble. Called as the last
// step of a scene's build, when every object it touches is there.

#include "menus/AccessibilitySettings.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace content {

struct ParkingCityUi;
struct SliderPedalsCanvas;

void ApplyAccessibility(platform::Scene& scene, const ParkingCityUi& ui);
// The same with the settings given (tests; the scene's builder reads the saved ones).
void ApplyAccessibility(platform::Scene& scene, const ParkingCityUi& ui, const menus::AccessibilitySettings& settings);

// The driving controls in one bottom corner of their canvas, on the hand's side: wheel (or steering
// buttons), pedals, gear lever and handbrake in one box that shrinks to fit the screen; the speed
// dial, the dashboard's gear row and the back-up picture move to the other side.
void OneHandedLayout(platform::SceneObject& controlsCanvas, platform::SceneObject* hudRoot, bool rightHand);

// The levels' slider controls, built once the car is there, into the same corner box: the gas and
// brake sliders where the pedals stand, the gear slider where the lever does, STOP over the handbrake.
// Nothing when the saved layout is not one-handed.
void ApplyOneHandedSliderControls(platform::Scene& scene, const SliderPedalsCanvas& controls);

}  // namespace content
