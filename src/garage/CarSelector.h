#pragma once
// CarSelector: the showroom of garage and shop. It holds the 26 car models, one per car index, and
// shows exactly one: the model of the showroom index `carSelected`. Every time it shows a model it
// writes that index to the saved "carSelected", which the garage, the shop and the customisation
// screens read. At start it shows the car the player chose last; every frame it brings an index
// stepped past either end back into 1..26 without changing the model.

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "state/Families.h"

namespace garage {

class CarSelector : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> dataHandler;
  // The model fields Abarth500 ... BmwX4 in catalogue order: slot i holds the model of car i + 1
  // (CarEntry::showroomField names it).
  std::array<platform::Ref<platform::SceneObject>, state::kCarCount> models;
  std::int32_t carSelected = 1;  // the showroom index
  std::int32_t a = 0;            // start-up flag
  std::int32_t ppInt = 0;        // the saved "carSelected" as read in the latest frame

  // Runs carSelected1 ... carSelected26 in this order.
  void OnClickInvoke();
  // The operation carSelected<n>: shows model n, hides the other 25 and saves "carSelected" = n, but
  // only while the showroom index is n.
  void CarSelectedN(int n);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace garage
