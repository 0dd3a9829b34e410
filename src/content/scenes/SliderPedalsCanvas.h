#pragma once
// The driving controls of a VehicleBody car that has no CarController: a gear slider (1 forward,
// −1 reverse), slider pedals for gas and brake in six steps, and a hold-to-brake button, wired to
// GasSliderScript, BrakeSliderScript, GearSliderScript, Brake and BrakeEnabler. A driving level
// with such a car builds it next to the car, which must carry a VehicleBody (and an EngineSound for
// the gear) and the wheel marker "RayFL" with its RayScript for the handbrake toggle.

#include "platform/core/Ref.h"

namespace platform {
class Scene;
class SceneObject;
namespace ui {
class Button;
class Slider;
}  // namespace ui
}  // namespace platform

namespace content {

struct SliderPedalsCanvas {
  platform::SceneObject* canvas = nullptr;  // "SliderPedalsCanvas"
  platform::ui::Slider* gearSlider = nullptr;
  platform::ui::Slider* gasSlider = nullptr;
  platform::ui::Slider* brakeSlider = nullptr;
  platform::ui::Button* brakeButton = nullptr;
};

// `brakeLights` (may be null) is shown while the brake button is held.
SliderPedalsCanvas BuildSliderPedalsCanvas(platform::Scene& scene, platform::SceneObject& car,
                                           platform::SceneObject& rayFL, platform::SceneObject* brakeLights);

}  // namespace content
