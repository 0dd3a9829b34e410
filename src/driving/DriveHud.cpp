/*
 * Shows the saved car's name and the running car's gear and speed, and switches cars. Start reads
 * the saved index for the name, then waits briefly before looking up the spawned car that Update
 * and the speedometer read. ChooseCar saves the new index before it reloads the scene, because
 * Start reads it again after the reload.
 */
#include "driving/DriveHud.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"
#include "state/CarCatalogue.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace driving {

void DriveHud::Start() {
  const state::CarEntry* car = state::FindCar(prefs().GetInt(state::keys::carSel));
  if (carNameText) carNameText->text = car != nullptr ? std::string(car->modelName) : "PICK A CAR";
  StartSequence(platform::TimedSequence().WaitSeconds(0.2).Then([this] {
    if (platform::SceneObject* found = FindWithTag(state::kPlayerCarTag)) {
      car_ = found->GetComponent<platform::vehicle::CarController>();
      if (speedometer) speedometer->target = found->GetComponent<platform::vehicle::VehicleBody>();
    }
  }));
}

void DriveHud::Update() {
  if (!speedText) return;
  if (!car_) {
    speedText->text.clear();
    return;
  }
  // The gear, then the speed with a minus while backing: "R  -8 km/h".
  const long kmh = std::lround(car_->speed);
  // Judged after rounding, so a car creeping back at 0.4 km/h shows 0 without a minus.
  const bool backing = kmh > 0 && car_->signedSpeed() < 0.0f;
  const char gear = car_->gearLetter();
  if (kmh == shownKmh_ && backing == shownBacking_ && gear == shownGear_) return;
  shownKmh_ = kmh;
  shownBacking_ = backing;
  shownGear_ = gear;
  speedText->text = std::string(1, gear) + "  " + (backing ? "-" : "") + std::to_string(kmh) + " km/h";
}

void DriveHud::NextCar() { ChooseCar(1); }
void DriveHud::PreviousCar() { ChooseCar(-1); }

void DriveHud::ChooseCar(int step) {
  const int current = prefs().GetInt(state::keys::carSel);
  // An index outside the catalogue enters at the first car going forward or the last going back; a
  // valid one wraps at the ends.
  int next = current < 1 || current > state::kCarCount ? (step > 0 ? 1 : state::kCarCount) : current + step;
  if (next < 1) next = state::kCarCount;
  if (next > state::kCarCount) next = 1;
  prefs().SetInt(state::keys::carSel, next);
  engine().scenes().LoadScene(scene().buildIndex());
}

}  // namespace driving
