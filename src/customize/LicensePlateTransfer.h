#pragma once
// LicensePlateTransfer: the plate editor of the garage. ApplyLicensePlate sells the typed text for
// kPlatePrice rubies: it takes the price and stores the text ("theLicensePlate") as one saved change,
// shows the new balance as plain digits, closes the editor when the text display holds two
// characters or more, and writes the text onto the plates of the car on show. With fewer rubies
// nothing changes. UpdateLicensePlateText finds the visible plates by name ("backLicensePlate",
// "frontLicensePlate") and sets their 3D text to the stored one.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace customize {

class LicensePlateTransfer : public platform::Behaviour {
 public:
  static constexpr std::int32_t kPlatePrice = 5;  // rubies

  platform::Ref<platform::ui::InputField> inputField;
  platform::Ref<platform::ui::Text> inputFieldText;             // the text display inside the input
  std::int32_t characterCount = 0;                              // code points in that display at the last apply
  platform::Ref<platform::SceneObject> customizeButtonManager;  // holds the CustomizeButtonManager
  platform::Ref<platform::SceneObject> backlicensePlateDisplay;
  platform::Ref<platform::SceneObject> frontlicensePlateDisplay;
  std::int32_t rubiesAmount = 0;
  platform::Ref<platform::ui::Text> rubiesText;

  void ApplyLicensePlate();
  void UpdateLicensePlateText();
};

}  // namespace customize
