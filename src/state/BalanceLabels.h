#pragma once
// Reads both balances afresh and writes them, formatted, into a screen's two labels. Shared by the
// screens that show the wallet.

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace platform {
class Engine;
}

namespace state {

void ShowBalances(platform::Engine& engine, std::int32_t& moneyAmount, std::int32_t& rubiesAmount,
                  const platform::Ref<platform::ui::Text>& moneyText,
                  const platform::Ref<platform::ui::Text>& rubiesText);

}  // namespace state
