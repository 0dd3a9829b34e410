#pragma once
// LicensePlateApply: on a car model's plate, shows the saved plate text ("theLicensePlate", one text
// for every car) when the model starts; a missing key shows an empty plate.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/WorldText.h"

namespace customize {

class LicensePlateApply : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::WorldText> licensePlateDisplay;

 protected:
  void Start() override;
};

}  // namespace customize
