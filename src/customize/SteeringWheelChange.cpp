/*
 * Chooses a steering wheel picture from the saved car index and puts it on the Image beside this
 * component. Two static tables drive the choice: one lists each picture field once, the other maps
 * car indices to those fields, with repeats where cars share a picture. Both hold pointers to
 * members, so they name a field without needing an instance, and Start applies the chosen one to
 * itself. Content can fill the fields by position and use the same positions to ask which picture
 * a car needs.
 */
#include "customize/SteeringWheelChange.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "state/SavedKeys.h"

namespace customize {

using Field = SteeringWheelChange::Picture SteeringWheelChange::*;

// The order here defines the numbers PictureIndexOf returns, so moving an entry renumbers the
// pictures for whoever fills the fields by position. The list must also stay full: an entry left
// out would be a null member pointer, which an out-of-range car would match instead of giving -1.
const std::array<Field, SteeringWheelChange::kPictureCount>& SteeringWheelChange::PictureFields() {
  static constexpr std::array<Field, kPictureCount> fields{&SteeringWheelChange::Abarth500SteeringWheel,
                                                           &SteeringWheelChange::AudiQ7SteeringWheel,
                                                           &SteeringWheelChange::MercEClassSteeringWheel,
                                                           &SteeringWheelChange::BmwI8SteeringWheel,
                                                           &SteeringWheelChange::TeslaModelSSteeringWheel,
                                                           &SteeringWheelChange::GolfGTISteeringWheel,
                                                           &SteeringWheelChange::MercedesVitoSteeringWheel,
                                                           &SteeringWheelChange::LamborghiniUrusSteeringWheel,
                                                           &SteeringWheelChange::LamborghiniHuracanSteeringWheel,
                                                           &SteeringWheelChange::MercedesAClassSteeringWheel,
                                                           &SteeringWheelChange::AudiR8SteeringWheel,
                                                           &SteeringWheelChange::PorscheMacanSteeringWheel,
                                                           &SteeringWheelChange::BmwMSteeringWheel,
                                                           &SteeringWheelChange::Ferrari458SpecialeSteeringWheel,
                                                           &SteeringWheelChange::DodgeChallengerSteeringWheel,
                                                           &SteeringWheelChange::FordMustangGTSteeringWheel};
  return fields;
}

Field SteeringWheelChange::PictureOf(int carIndex) {
  // Car index 1..26 in order.
  using S = SteeringWheelChange;
  // Position is car index minus one, so an entry inserted in the middle shifts every later car to
  // another picture. Cars 2, 8, 18 and 20 all share AudiR8SteeringWheel.
  static constexpr std::array<Field, state::kCarCount> byCar{&S::Abarth500SteeringWheel,
                                                             &S::AudiR8SteeringWheel,
                                                             &S::DodgeChallengerSteeringWheel,
                                                             &S::BmwMSteeringWheel,
                                                             &S::AudiQ7SteeringWheel,
                                                             &S::Ferrari458SpecialeSteeringWheel,
                                                             &S::FordMustangGTSteeringWheel,
                                                             &S::AudiR8SteeringWheel,
                                                             &S::MercEClassSteeringWheel,
                                                             &S::AudiQ7SteeringWheel,
                                                             &S::MercedesAClassSteeringWheel,
                                                             &S::BmwI8SteeringWheel,
                                                             &S::TeslaModelSSteeringWheel,
                                                             &S::GolfGTISteeringWheel,
                                                             &S::MercedesVitoSteeringWheel,
                                                             &S::MercEClassSteeringWheel,
                                                             &S::MercedesAClassSteeringWheel,
                                                             &S::AudiR8SteeringWheel,
                                                             &S::LamborghiniHuracanSteeringWheel,
                                                             &S::AudiR8SteeringWheel,
                                                             &S::MercEClassSteeringWheel,
                                                             &S::LamborghiniUrusSteeringWheel,
                                                             &S::PorscheMacanSteeringWheel,
                                                             &S::TeslaModelSSteeringWheel,
                                                             &S::BmwMSteeringWheel,
                                                             &S::BmwMSteeringWheel};
  // Checked before the subtraction below is used as an index: car 0 would otherwise become a huge
  // unsigned position. Car 26 reads the last entry, 25.
  if (carIndex < 1 || carIndex > state::kCarCount) return nullptr;
  return byCar[static_cast<std::size_t>(carIndex - 1)];
}

// Goes from car to field, then searches for that field's position. Car 8 maps to
// AudiR8SteeringWheel, which stands at position 10, and cars sharing a picture get the same
// number.
int SteeringWheelChange::PictureIndexOf(int carIndex) {
  const Field field = PictureOf(carIndex);
  const auto& fields = PictureFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i] == field) return static_cast<int>(i);
  // Reached for an out-of-range car, whose null field equals no entry in the list.
  return -1;
}

void SteeringWheelChange::Start() {
  carSel = prefs().GetInt(state::keys::carSel);
  const Field field = PictureOf(carSel);
  // The null test has to come first, because applying a null member pointer to this is undefined.
  // The second test skips an empty field, since calling an empty std::function throws.
  if (field == nullptr || !(this->*field)) return;
  // The picture function runs only once an Image is found, so nothing is painted for an object
  // without one.
  if (auto* image = object().GetComponent<platform::ui::Image>()) image->sprite = (this->*field)();
}

}  // namespace customize
