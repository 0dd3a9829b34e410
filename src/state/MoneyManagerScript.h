#pragma once
// MoneyManagerScript: shows both balances on a menu screen when the screen starts.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace state {

class MoneyManagerScript : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Text> moneyText;
  platform::Ref<platform::ui::Text> rubiesText;
  std::int32_t moneyAmount = 0;
  std::int32_t rubiesAmount = 0;

 protected:
  void Start() override;
};

}  // namespace state
