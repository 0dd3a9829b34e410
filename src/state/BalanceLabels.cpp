/*
 * Copies the stored money and rubies into the caller's variables, then formats each into its
 * label.
 */
#include "state/BalanceLabels.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "state/Balances.h"
#include "state/SavedKeys.h"

namespace state {

void ShowBalances(platform::Engine& engine, std::int32_t& moneyAmount, std::int32_t& rubiesAmount,
                  const platform::Ref<platform::ui::Text>& moneyText,
                  const platform::Ref<platform::ui::Text>& rubiesText) {
  // Both amounts are read before a label is checked, so the caller's copies are fresh even if no
  // text can be written.
  moneyAmount = engine.prefs().GetInt(keys::MoneyAmount);
  rubiesAmount = engine.prefs().GetInt(keys::RubiesAmount);
  // A label missing from the screen ends the operation there.
  if (!moneyText) return;
  moneyText->text = FormatBalance(moneyAmount, engine.numberFormat());
  if (!rubiesText) return;
  rubiesText->text = FormatBalance(rubiesAmount, engine.numberFormat());
}

}  // namespace state
