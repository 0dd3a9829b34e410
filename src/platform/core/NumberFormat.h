#pragma once
// NumberFormat: how numbers are shown to the player. The engine reads it once from the user's
// locale (LC_NUMERIC); tests construct it directly. Balances use FormatGrouped ("n0": digits grouped
// by thousands, no decimals, leading minus).

#include <cstdint>
#include <string>

namespace platform {

struct NumberFormat {
  // Separator between groups of three digits; "," when the locale has no grouping.
  std::string groupSeparator = ",";

  // The user's number format from the environment's locale; a locale that cannot be loaded or that
  // has no grouping gives ",".
  static NumberFormat FromEnvironment();
  // The number format of a named locale ("de_DE.UTF-8"); the same fallbacks.
  static NumberFormat FromLocale(const char* localeName);

  std::string FormatGrouped(std::int64_t value) const;
};

}  // namespace platform
