// CarLights: finding the car's lamps, the headlight cycle and the brake lights.

#include "driving/CarLights.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarController.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace driving {

namespace {

using platform::Ref;
using platform::render::MaterialRef;
using platform::render::MeshRenderer;

// The cars whose brake lens shows only while braking.
constexpr std::array<int, 7> kBrakeLightHidingCars{1, 6, 7, 9, 19, 22, 23};
const glm::vec4 kOnTint{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kOffTint{1.0f, 1.0f, 1.0f, 1.0f};

// The lamp takes `look` into its own copy of its material; a missing lamp or look changes nothing.
void Light(const Ref<MeshRenderer>& lamp, const MaterialRef& look) {
  if (!lamp || !look) return;
  // A renderer without materials gets one first, so that slot 0 exists for OwnMaterial below.
  if (lamp->materials.empty()) lamp->materials.push_back(look);
  lamp->OwnMaterial(0) = *look;
}

// Gives an empty Ref both when the child is missing and when it has no MeshRenderer; Light then
// skips that lamp.
Ref<MeshRenderer> RendererUnder(platform::SceneObject& car, std::string_view name) {
  platform::SceneObject* lamp = car.FindChild(name);
  MeshRenderer* renderer = lamp != nullptr ? lamp->GetComponent<MeshRenderer>() : nullptr;
  return renderer != nullptr ? Ref<MeshRenderer>(*renderer) : Ref<MeshRenderer>();
}

}  // namespace

// Matches the index against the list above: 7 gives true, 8 gives false.
bool CarLights::BrakeLightHides(int carIndex) {
  return std::find(kBrakeLightHidingCars.begin(), kBrakeLightHidingCars.end(), carIndex) != kBrakeLightHidingCars.end();
}

void CarLights::Awake() {
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kFindLightsDelaySeconds).Then([this] { FindLights(); }));
}

void CarLights::Start() {
  // Runs after FindLights (1.0 s against 0.2 s), so it reaches the lamps found on the car and
  // hides the lens where BrakeLightHides says so. The Light calls below act at once, on whatever
  // lamps are already set.
  StartSequence(platform::TimedSequence().WaitSeconds(kBrakeLightsOffDelaySeconds).Then([this] { BrakePointerUP(); }));
  if (headlightsLights) headlightsLights->SetActive(false);
  Light(brakeLights, brakeLightsOFF);
  Light(rearLedLights, brakeLightsOFF);
  Light(dayLightRunningLights, headlightsOFF);
  Light(lowBeam, headlightsOFF);
  Light(highBeam, headlightsOFF);
}

void CarLights::FindLights() {
  platform::SceneObject* car = FindWithTag(state::kPlayerCarTag);
  // Read before the car check, so carSel is filled in even when no car is found.
  carSel = prefs().GetInt(state::keys::carSel);
  if (car == nullptr) {
    log().Info("driving", "CarLights: no car tagged '{}'; the light buttons light nothing", state::kPlayerCarTag);
    return;
  }
  // SetLowBeamFlag reaches the CarController through this, so until it is set the flag is not
  // written.
  player = *car;
  brakeLights = RendererUnder(*car, state::kBrakeLightsName);
  lowBeam = RendererUnder(*car, state::kLowBeamName);
  highBeam = RendererUnder(*car, state::kHighBeamName);
  dayLightRunningLights = RendererUnder(*car, state::kDayLightsName);
  rearLedLights = RendererUnder(*car, state::kRearLedLightsName);
  // Only this car has its strips looked up; for the others both Refs stay as they were.
  if (carSel == kHeadlampStripCar) {
    leftBlinker = RendererUnder(*car, state::kLeftHeadlampStripName);
    rightBlinker = RendererUnder(*car, state::kRightHeadlampStripName);
  }
}

void CarLights::Update() {
  // The off step stays readable as 3 until this runs, then the cycle rests at 0.
  if (HeadLightPressed == 3) HeadLightPressed = 0;
}

void CarLights::Headlights() {
  // A second press in the frame the lights went off reads the off state as 0, as the next frame would.
  if (HeadLightPressed >= 3) HeadLightPressed = 0;
  // Successive presses give 1, 2, 3, then 1 again, because 3 is turned back to 0 before the next
  // increment.
  ++HeadLightPressed;
  switch (HeadLightPressed) {
    case 1:
      SetLowBeamFlag(true);
      Light(dayLightRunningLights, headlightsON);
      Light(lowBeam, headlightsON);
      // The rear LED strip takes the brake-light materials, not the headlight ones, here and in
      // the steps below.
      Light(rearLedLights, brakeLightsON);
      LightStrips(headlightsON);
      TintButton(true);
      break;
    case 2:
      // High beam adds to low beam: the other lamps get their lit look again, and the controller's
      // low-beam flag stays true from step 1.
      Light(dayLightRunningLights, headlightsON);
      Light(lowBeam, headlightsON);
      Light(highBeam, headlightsON);
      Light(rearLedLights, brakeLightsON);
      LightStrips(headlightsON);
      TintButton(true);
      break;
    case 3:
      // The only step that clears the flag, so it covers both low and high beam.
      SetLowBeamFlag(false);
      Light(dayLightRunningLights, headlightsOFF);
      Light(lowBeam, headlightsOFF);
      Light(highBeam, headlightsOFF);
      Light(rearLedLights, brakeLightsOFF);
      LightStrips(headlightsOFF);
      TintButton(false);
      break;
    default: break;
  }
}

void CarLights::BrakePointerDown() {
  Light(brakeLights, brakeLightsON);
  // On these cars the lit material alone would not show, because the release disables the
  // renderer. The test relies on carSel, which FindLights loads.
  if (brakeLights && BrakeLightHides(carSel)) brakeLights->SetEnabled(true);
}

void CarLights::BrakePointerUP() {
  Light(brakeLights, brakeLightsOFF);
  // Other cars keep the renderer enabled and show the unlit material instead.
  if (brakeLights && BrakeLightHides(carSel)) brakeLights->SetEnabled(false);
}

void CarLights::SetLowBeamFlag(bool on) {
  auto* controller = player ? player->GetComponent<platform::vehicle::CarController>() : nullptr;
  if (controller != nullptr) controller->lowBeamHeadlightsOn = on;
}

void CarLights::TintButton(bool on) {
  if (!headlightsButton) return;
  // The tint goes on the icon child, so a button without that child, or without an Image on it,
  // keeps its look.
  platform::SceneObject* icon = headlightsButton->object().FindChild(state::kButtonIconName);
  auto* image = icon != nullptr ? icon->GetComponent<platform::ui::Image>() : nullptr;
  if (image != nullptr) image->color = on ? kOnTint : kOffTint;
}

void CarLights::LightStrips(const MaterialRef& look) {
  // Keeps the strip Refs untouched on every other car, even if they are set.
  if (carSel != kHeadlampStripCar) return;
  Light(leftBlinker, look);
  Light(rightBlinker, look);
}

}  // namespace driving
