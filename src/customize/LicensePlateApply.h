#pragma once
// LicensePlateApply: on a car model's plate, shows the saved plate text ("theLicensePlate", one text
// for every car) when the model starts; a missing key shows an empty plate. A model shown again (the
// garage hides the cars it does not show) reads the text again, so a plate bought while it was hidden
// shows on it too.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/WorldText.h"

namespace customize {

class LicensePlateApply : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::WorldText> licensePlateDisplay;

 protected:
  // Each time the plate becomes live, the first time included.
  void OnEnable() override;
};

}  // namespace customize
