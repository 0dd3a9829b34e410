#pragma once
// SpecsManager: the shop's four figure labels for the car the showroom shows, filled from the
// catalogue (fuel, power, torque, year; for some cars also the fuel label's font size).

#include <cstdint>

#include "garage/ShopShowroom.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace garage {

class SpecsManager : public platform::Behaviour {
 public:
  std::int32_t carSelected = 0;  // copy of the showroom index
  ShopShowroom carSelector;
  platform::Ref<platform::ui::Text> fuel;
  platform::Ref<platform::ui::Text> hp;
  platform::Ref<platform::ui::Text> torque;
  platform::Ref<platform::ui::Text> year;

  // Shows the shown car's figures; an index outside 1..26 changes nothing.
  void SpecsCheck();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace garage
