#pragma once
// CustomizeButtonManager: switches the garage between the car-selection screen and the customisation
// screen, and within the customisation screen between the colour, rim, brake-caliper and licence-plate
// panels, showing the buy control that goes with the panel and the plate editor. Each operation shows
// and hides only the objects it names; every other object keeps its state.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace customize {

class CustomizeButtonManager : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> colorBackground;
  platform::Ref<platform::SceneObject> rimBackground;
  platform::Ref<platform::SceneObject> brakeCaliperBackground;
  platform::Ref<platform::SceneObject> licensePlateBackground;
  platform::Ref<platform::SceneObject> licensePlateUIMenu;        // the plate editor
  platform::Ref<platform::SceneObject> buyButton;                 // buys the previewed colour
  platform::Ref<platform::SceneObject> buyRimButton;              // buys the previewed rim set
  platform::Ref<platform::SceneObject> changeLicensePlateButton;  // opens the plate editor
  platform::Ref<platform::SceneObject> carSelectorUI;             // the car-selection screen
  platform::Ref<platform::SceneObject> carCustomizationUI;        // the customisation screen

  void ShowCarCustomization();
  // Back to the car-selection screen; the rim buy control, the plate panel and the plate editor keep
  // their state.
  void BackButton();
  void colorBackGroundShow();
  void rimBackGroundShow();
  void brakeCaliperBackGroundShow();
  void licensePlateBackGroundShow();
  void ChangeLicensePlateButton();
  void LicensePlateExitButton();

 protected:
  void Start() override;
};

}  // namespace customize
