/*
 * Passes both balance fields and both labels to ShowBalances once, on start.
 */
#include "state/MoneyManagerScript.h"

#include "state/BalanceLabels.h"

namespace state {

void MoneyManagerScript::Start() { ShowBalances(engine(), moneyAmount, rubiesAmount, moneyText, rubiesText); }

}  // namespace state
