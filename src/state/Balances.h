#pragma once
// The one place where a balance (MoneyAmount, RubiesAmount) changes: read the key, add, write it back
// at once. Sums saturate at the limits of the stored 32-bit integer instead of wrapping around.
// An operation that changes a balance together with other keys (a reward of money and a ruby, a
// purchase that writes an ownership flag and takes the price) makes all its writes as one saved change
// (`platform::PrefStore::Transaction`): after a crash the store holds all of them or none. The
// purchases of the shop and the garage belong here.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class PrefStore;
struct NumberFormat;
}  // namespace platform

namespace state {

// Reads `key`, adds `delta` (negative for a debit), clamps to the int32 range, writes and returns the
// new balance.
std::int32_t AddToBalance(platform::PrefStore& store, std::string_view key, std::int64_t delta);

struct Wallet {
  std::int32_t money = 0;
  std::int32_t rubies = 0;
};

// Adds to both balances as one saved change (money first, then rubies) and returns the new balances.
Wallet AddToBalances(platform::PrefStore& store, std::int64_t moneyDelta, std::int64_t rubiesDelta);

// A guarded purchase: when the balance under `key` is at least `cost`, makes the purchase's own writes
// (`grant`, e.g. the ownership flag; may be empty) and then takes `cost`, all as one saved change.
// True when it bought.
bool SpendIfAffordable(platform::PrefStore& store, std::string_view key, std::int32_t cost,
                       const std::function<void()>& grant = {});

// A balance as the player sees it: grouped by thousands, no decimals, leading minus.
std::string FormatBalance(std::int64_t amount, const platform::NumberFormat& format);

}  // namespace state
