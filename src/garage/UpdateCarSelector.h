#pragma once
// UpdateCarSelector: the garage's stepping past cars the player does not own. After a step of the
// showroom index, SkipRight / SkipLeft move it on to the nearest owned car, showing (and saving as
// "carSelected") every car passed over; car 1 always counts as owned. Ownership is copied once at
// start: a car bought later in the same scene is passed over until the scene starts again.

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "state/Families.h"

namespace garage {

class UpdateCarSelector : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> carSelector;  // the showroom
  std::int32_t carSelected = 0;
  // Copies of isAbarth500Sold ... isBmwX4Sold in catalogue order: slot i is car i + 1.
  std::array<std::int32_t, state::kCarCount> sold{};

  void UpdateCarSelectorInteger();
  void SkipRight();
  void SkipLeft();

 protected:
  void Start() override;

 private:
  bool Owned(int carIndex) const { return carIndex == 1 || sold[static_cast<std::size_t>(carIndex - 1)] != 0; }
};

}  // namespace garage
