/*
 * Hands the component's own amounts and labels to ShowBalances for refreshing.
 */
#include "state/AdCurrencyTextUpdated.h"

#include "state/BalanceLabels.h"

namespace state {

void AdCurrencyTextUpdated::UpdateCurrencyTextBoth() {
  ShowBalances(engine(), moneyAmount, rubiesAmount, moneyText, rubiesText);
}

}  // namespace state
