#pragma once
// GameControlScript: menu wallet controls. Its balance copies are class-wide: every instance shares
// them for the whole run of the process, loaded whenever an instance starts.

#include <cstdint>

#include "platform/core/Behaviour.h"

namespace state {

class GameControlScript : public platform::Behaviour {
 public:
  inline static std::int32_t moneyAmount = 0;
  inline static std::int32_t rubiesAmount = 0;

  // Loads the scene "CarShop".
  void GoToShop();
  // Adds 1000000 to both stored balances (money first), keeping the class-wide copies in step.
  void FreeMoney();

 protected:
  void Start() override;
};

}  // namespace state
