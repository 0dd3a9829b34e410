/*
 * Sells a typed plate text for rubies and then refreshes the garage from the saved values. The
 * purchase comes first, and a refused one returns before the label, editor or plates are touched.
 * The plates are written last, from the store rather than the input.
 */
#include "customize/LicensePlateTransfer.h"

#include <string>

#include "customize/CustomizeButtonManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/WorldText.h"
#include "state/Balances.h"
#include "state/SavedKeys.h"

namespace customize {

void LicensePlateTransfer::ApplyLicensePlate() {
  platform::PrefStore& store = prefs();
  rubiesAmount = store.GetInt(state::keys::RubiesAmount);
  // Exactly what the input holds: the field itself decides which characters it takes.
  const std::string typed = inputField ? inputField->text() : std::string();
  const bool bought = state::SpendIfAffordable(store, state::keys::RubiesAmount, kPlatePrice,
                                               [&] { store.SetString(state::keys::theLicensePlate, typed); });
  if (!bought) return;
  // Read again because the sale changed the stored balance: 12 rubies before a purchase show as 7.
  rubiesAmount = store.GetInt(state::keys::RubiesAmount);
  if (rubiesText) rubiesText->text = std::to_string(rubiesAmount);

  // Counts code points, not bytes, so "é7" is three UTF-8 bytes but counts as 2 and closes the
  // editor.
  characterCount =
      inputFieldText ? static_cast<std::int32_t>(platform::ui::Utf8::CountCodePoints(inputFieldText->text)) : 0;
  if (characterCount >= 2 && customizeButtonManager)
    if (auto* manager = customizeButtonManager->GetComponent<CustomizeButtonManager>())
      manager->LicensePlateExitButton();
  UpdateLicensePlateText();
}

void LicensePlateTransfer::UpdateLicensePlateText() {
  backlicensePlateDisplay = engine().Find("backLicensePlate");
  frontlicensePlateDisplay = engine().Find("frontLicensePlate");
  const std::string plate = prefs().GetString(state::keys::theLicensePlate);
  // A plate that was not found, or has no WorldText, is skipped without stopping the other.
  for (const auto* display : {&backlicensePlateDisplay, &frontlicensePlateDisplay})
    if (*display)
      if (auto* text = (*display)->GetComponent<platform::ui::WorldText>()) text->SetText(plate);
}

}  // namespace customize
