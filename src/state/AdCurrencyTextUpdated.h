#pragma once
// AdCurrencyTextUpdated: refreshes both balance labels on request (after a rewarded video paid out).

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace state {

class AdCurrencyTextUpdated : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Text> moneyText;
  platform::Ref<platform::ui::Text> rubiesText;
  std::int32_t moneyAmount = 0;
  std::int32_t rubiesAmount = 0;

  void UpdateCurrencyTextBoth();
};

}  // namespace state
