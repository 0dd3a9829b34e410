/*
 * Changes and formats stored balances. AddToBalance does the arithmetic and the write;
 * AddToBalances and SpendIfAffordable call it inside a transaction of their own. No balance is
 * kept here between calls, so each starts from what the store holds.
 */
#include "state/Balances.h"

#include <limits>
#include <string>

#include "platform/core/NumberFormat.h"
#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace state {

std::int32_t AddToBalance(platform::PrefStore& store, std::string_view key, std::int64_t delta) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  const std::int64_t current = store.GetInt(key);
  // Compared against the room left on each side, so the 64-bit sum is never formed when it would overflow.
  std::int64_t balance = 0;
  // With 2147483600 stored there is room for 47, so adding 100 stores 2147483647.
  if (delta > hi - current) {
    balance = hi;
  } else if (delta < lo - current) {
    balance = lo;
  } else {
    balance = current + delta;
  }
  store.SetInt(key, static_cast<std::int32_t>(balance));
  return static_cast<std::int32_t>(balance);
}

Wallet AddToBalances(platform::PrefStore& store, std::int64_t moneyDelta, std::int64_t rubiesDelta) {
  platform::PrefStore::Transaction change(store);
  Wallet out;
  out.money = AddToBalance(store, keys::MoneyAmount, moneyDelta);
  out.rubies = AddToBalance(store, keys::RubiesAmount, rubiesDelta);
  change.Commit();
  return out;
}

bool SpendIfAffordable(platform::PrefStore& store, std::string_view key, std::int32_t cost,
                       const std::function<void()>& grant) {
  // Checked before the transaction opens: a refused purchase writes nothing and never calls grant.
  if (store.GetInt(key) < cost) return false;
  platform::PrefStore::Transaction change(store);
  if (grant) grant();
  // Widened before negating, as the lowest 32-bit value has no positive counterpart. The balance
  // is read again here, after grant has run.
  AddToBalance(store, key, -static_cast<std::int64_t>(cost));
  change.Commit();
  return true;
}

std::string FormatBalance(std::int64_t amount, const platform::NumberFormat& format) {
  return format.FormatGrouped(amount);
}

}  // namespace state
