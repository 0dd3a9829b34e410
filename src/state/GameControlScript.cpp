/*
 * Loads both balances into the class-wide copies when a menu starts, opens the car shop on
 * request, and grants free currency.
 */
#include "state/GameControlScript.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "state/Balances.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace state {

namespace {
constexpr std::int64_t kFreeGrant = 1000000;
}

void GameControlScript::Start() {
  moneyAmount = prefs().GetInt(keys::MoneyAmount);
  rubiesAmount = prefs().GetInt(keys::RubiesAmount);
}

void GameControlScript::GoToShop() { engine().scenes().LoadScene(kCarShopScene); }

void GameControlScript::FreeMoney() {
  // Both copies take the wallet AddToBalances returns, so a stale copy is replaced, not added to.
  const Wallet granted = AddToBalances(prefs(), kFreeGrant, kFreeGrant);
  moneyAmount = granted.money;
  rubiesAmount = granted.rubies;
}

}  // namespace state
