#pragma once
// DataHandler: the garage's data holder. It keeps the chosen car index in memory (read from the
// saved "carSelect" when it is created) for the behaviours that show the chosen car, and turns the
// car the showroom shows into the chosen car: "carSelect" and "carSel".

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace garage {

class DataHandler : public platform::Behaviour {
 public:
  std::int32_t carSel = 0;
  platform::Ref<platform::SceneObject> carSelectorObj;     // the showroom (CarSelector)
  platform::Ref<platform::SceneObject> carSelectorBUTTON;  // the select control (a Button)

  // Saves the showroom's select index as "carSelect" and "carSel" and disables the select control.
  void selectCar();
  // Makes the select control non-interactable.
  void CarSelected();

 protected:
  void Awake() override;
};

}  // namespace garage
