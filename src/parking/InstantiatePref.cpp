/*
 * Chooses one car template by the saved index and puts a copy of it into the scene. Awake reads
 * the index before Start uses it, and Start leaves spawnedCar unset when the index is out of range
 * or its template field is empty.
 */
#include "parking/InstantiatePref.h"

#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/CarCatalogue.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace parking {

// The order is the mapping from saved index to car, so moving an entry changes which car a saved
// choice spawns. Index 4, for example, reads entry 3, bmwX6M.
const std::array<platform::PrefabRef InstantiatePref::*, 26> InstantiatePref::kCarFields{
    &InstantiatePref::Abarth500,
    &InstantiatePref::audiRS62019,
    &InstantiatePref::dodgeChallenger,
    &InstantiatePref::bmwX6M,
    &InstantiatePref::audiQ7,
    &InstantiatePref::ferrari458Speciale,
    &InstantiatePref::fordMustangGT,
    &InstantiatePref::audiQ8,
    &InstantiatePref::mercedesEclassAMgSEDAN,
    &InstantiatePref::audiS32016,
    &InstantiatePref::mercgleAMG,
    &InstantiatePref::bmwI8,
    &InstantiatePref::teslaModelX,
    &InstantiatePref::VwGolfGTI,
    &InstantiatePref::MercVClass,
    &InstantiatePref::Mercedes63GTAmg,
    &InstantiatePref::MercedesAClass,
    &InstantiatePref::AudiRS5,
    &InstantiatePref::LamborghiniHuracan,
    &InstantiatePref::AudiR8,
    &InstantiatePref::MercedesAMGGTR,
    &InstantiatePref::LamborghiniUrus,
    &InstantiatePref::PorscheMacan,
    &InstantiatePref::TeslaModelS,
    &InstantiatePref::BmwM8,
    &InstantiatePref::BmwX4,
};

void InstantiatePref::Awake() { carSel = prefs().GetInt(state::keys::carSel); }

void InstantiatePref::Start() {
  dataHandler = Find(state::kDataHandlerName);
  // CarField subtracts 1 and does not check bounds, so 0 must be stopped here.
  if (carSel < 1 || carSel > state::kCarCount) return;
  const platform::PrefabRef& model = CarField(carSel);
  if (!model) {
    log().Warn("game", "no car template is set for car {}; nothing to drive", carSel);
    return;
  }
  spawnedCar = scene().Instantiate(*model);
}

}  // namespace parking
