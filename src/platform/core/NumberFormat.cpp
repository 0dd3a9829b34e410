/*
 * Reads the thousands separator from a C locale and uses it to group the digits of whole numbers.
 */
#include "platform/core/NumberFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>

namespace platform {

NumberFormat NumberFormat::FromEnvironment() { return FromLocale(""); }

NumberFormat NumberFormat::FromLocale(const char* localeName) {
  NumberFormat format;
  locale_t locale = newlocale(LC_NUMERIC_MASK, localeName, static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return format;
  const char* separator = nl_langinfo_l(THOUSANDS_SEP, locale);
  const char* grouping = nl_langinfo_l(GROUPING, locale);
  // A first grouping byte of 0 or CHAR_MAX means the locale does not group, and the default ","
  // stays.
  const bool groups = grouping != nullptr && grouping[0] > 0 && grouping[0] != CHAR_MAX;
  // Copied into the string before freelocale, after which the pointer may no longer be valid.
  if (groups && separator != nullptr && separator[0] != '\0') format.groupSeparator = separator;
  freelocale(locale);
  return format;
}

std::string NumberFormat::FormatGrouped(std::int64_t value) const {
  // Work on the magnitude as unsigned so INT64_MIN has a representable absolute value.
  const bool negative = value < 0;
  std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  if (negative) out.push_back('-');
  // The first group takes the one to three digits left over: 1234567 has 7 digits, so lead is 1
  // and "," gives 1,234,567; 123456 has lead 3 and gives 123,456.
  const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, lead);
  for (std::size_t i = lead; i < digits.size(); i += 3) {
    out += groupSeparator;
    out.append(digits, i, 3);
  }
  return out;
}

}  // namespace platform
