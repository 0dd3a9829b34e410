#pragma once
// The one place where a balance (MoneyAmount, RubiesAmount) changes: read the key, add, write it back
// at once. Sums saturate at the limits of the stored 32-bit integer instead of wrapping around.

#include <cstdint>
#include <string_view>

namespace platform {
class PrefStore;
struct NumberFormat;
}  // namespace platform

namespace state {

// Reads `key`, adds `delta` (negative for a debit), clamps to the int32 range, writes and returns the
// new balance.
std::int32_t AddToBalance(platform::PrefStore& store, std::string_view key, std::int64_t delta);

// A guarded debit: takes `cost` only when the balance is at least `cost`; true when it did.
bool SpendIfAffordable(platform::PrefStore& store, std::string_view key, std::int32_t cost);

// A balance as the player sees it: grouped by thousands, no decimals, leading minus.
std::string FormatBalance(std::int64_t amount, const platform::NumberFormat& format);

}  // namespace state
