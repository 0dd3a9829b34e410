#include "state/Balances.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/NumberFormat.h"
#include "platform/prefs/PrefStore.h"

namespace state {

std::int32_t AddToBalance(platform::PrefStore& store, std::string_view key, std::int64_t delta) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // |delta| is bounded so the 64-bit sum itself cannot overflow.
  const std::int64_t sum = static_cast<std::int64_t>(store.GetInt(key)) + std::clamp(delta, 2 * lo, 2 * hi);
  const auto balance = static_cast<std::int32_t>(std::clamp(sum, lo, hi));
  store.SetInt(key, balance);
  return balance;
}

bool SpendIfAffordable(platform::PrefStore& store, std::string_view key, std::int32_t cost) {
  if (store.GetInt(key) < cost) return false;
  AddToBalance(store, key, -static_cast<std::int64_t>(cost));
  return true;
}

std::string FormatBalance(std::int64_t amount, const platform::NumberFormat& format) {
  return format.FormatGrouped(amount);
}

}  // namespace state
