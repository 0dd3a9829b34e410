/*
 * Fills the figure labels from the catalogue entry of the car on show. Update only follows the
 * index; the labels change when SpecsCheck runs, so a step needs that call after it.
 */
#include "garage/SpecsManager.h"

#include <string>

#include "state/CarCatalogue.h"

namespace garage {

namespace {
void Show(const platform::Ref<platform::ui::Text>& label, std::string_view text) {
  if (label) label->text = std::string(text);
}
}  // namespace

void SpecsManager::Awake() { SpecsCheck(); }
void SpecsManager::Start() { SpecsCheck(); }
void SpecsManager::Update() { carSelected = carSelector.Index(); }

void SpecsManager::SpecsCheck() {
  carSelected = carSelector.Index();
  const state::CarEntry* car = state::FindCar(carSelected);
  if (car == nullptr) return;
  // A car without a font size of its own leaves the label's size alone.
  if (car->fuelFontSize && fuel) fuel->fontSize = static_cast<float>(*car->fuelFontSize);
  Show(fuel, car->fuelText);
  Show(hp, car->powerText);
  Show(torque, car->torqueText);
  Show(year, car->yearText);
}

}  // namespace garage
