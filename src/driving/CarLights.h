#pragma once
// CarLights: the player's car's headlights and brake lights, worked from the HUD. Each press of the
// headlight button steps low beam → high beam → off, and the press after off is low beam again; the
// headlights light the rear LED strip with them and tint the button's picture green. The brake pedal's
// press and release light and darken the brake lights; on the cars whose brake lens is only there
// while braking (BrakeLightHides) the lens is shown and hidden with them. A lamp lights by taking the
// lit or unlit material into its renderer's own copy, so no other lamp or car changes with it.
// The car's lamps are found under the car tagged "Player2" 0.2 s after the behaviour is created (the
// car has been spawned by then); a lamp the model lacks stays as it is. Depends on core, render
// (MeshRenderer, Material), ui (Button, Image), vehicle (CarController) and state (saved keys, names).

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"

namespace driving {

class CarLights : public platform::Behaviour {
 public:
  static constexpr double kFindLightsDelaySeconds = 0.2;
  // The brake lights are put out this long after the start, once the lamps are known.
  static constexpr double kBrakeLightsOffDelaySeconds = 1.0;
  // The car with amber strips in its headlamps that light with the headlights.
  static constexpr int kHeadlampStripCar = 14;
  // Whether the brake-light lens of car `carIndex` is hidden while the brakes are released.
  static bool BrakeLightHides(int carIndex);

  std::int32_t carSel = 0;
  // 0 off, 1 low beam, 2 high beam, 3 just switched off (0 again from the next frame).
  std::int32_t HeadLightPressed = 0;
  platform::Ref<platform::SceneObject> headlightsLights;  // hidden when the behaviour starts
  platform::Ref<platform::SceneObject> player;            // carries the CarController
  platform::Ref<platform::ui::Button> headlightsButton;
  platform::Ref<platform::render::MeshRenderer> brakeLights;
  platform::render::MaterialRef brakeLightsON;
  platform::render::MaterialRef brakeLightsOFF;
  platform::Ref<platform::render::MeshRenderer> lowBeam;
  platform::Ref<platform::render::MeshRenderer> highBeam;
  platform::Ref<platform::render::MeshRenderer> dayLightRunningLights;
  platform::Ref<platform::render::MeshRenderer> leftBlinker;   // car 14's headlamp strips
  platform::Ref<platform::render::MeshRenderer> rightBlinker;  // car 14's headlamp strips
  platform::Ref<platform::render::MeshRenderer> rearLedLights;
  platform::render::MaterialRef headlightsON;
  platform::render::MaterialRef headlightsOFF;

  // The headlight button: the next step of the cycle.
  void Headlights();
  // The brake pedal pressed and released.
  void BrakePointerDown();
  void BrakePointerUP();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FindLights();
  void SetLowBeamFlag(bool on);
  void TintButton(bool on);
  // The headlamp strips of car 14.
  void LightStrips(const platform::render::MaterialRef& look);
};

}  // namespace driving
