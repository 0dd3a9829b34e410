/*
 * Checks how whole numbers are written with a thousands separator, and which separator a named
 * locale yields, with a comma as the fallback.
 */
#include <gtest/gtest.h>

#include <locale.h>

#include <cstdint>
#include <limits>

#include "platform/core/NumberFormat.h"

namespace {

using platform::NumberFormat;

TEST(NumberFormatTest, GroupsByThousandsWithNoDecimals) {
  // Pairs each value with its text under the default comma and under a dot. The 64-bit minimum has
  // no positive counterpart in its type, so a formatter that simply negates it would overflow.
  struct Case {
    std::int64_t value;
    const char* comma;
    const char* dot;
  };
  const Case cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {1000, "1,000", "1.000"},
      {-100, "-100", "-100"},
      {-1000, "-1,000", "-1.000"},
      {123456, "123,456", "123.456"},
      {1000000, "1,000,000", "1.000.000"},
      {std::numeric_limits<std::int32_t>::max(), "2,147,483,647", "2.147.483.647"},
      {std::numeric_limits<std::int32_t>::min(), "-2,147,483,648", "-2.147.483.648"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808"},
  };
  const NumberFormat comma;
  const NumberFormat dot{"."};
  for (const Case& c : cases) {
    EXPECT_EQ(comma.FormatGrouped(c.value), c.comma);
    EXPECT_EQ(dot.FormatGrouped(c.value), c.dot);
  }
}

TEST(NumberFormatTest, LocalesWithoutGroupingFallBackToComma) {
  EXPECT_EQ(NumberFormat::FromLocale("C").groupSeparator, ",");
  EXPECT_EQ(NumberFormat::FromLocale("no_SUCH.locale").groupSeparator, ",");
  // A locale with grouping, where this machine has one installed.
  if (locale_t de = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr))) {
    // The handle only proves that the locale is installed. FromLocale takes the name, so the
    // handle can go before the check.
    freelocale(de);
    EXPECT_EQ(NumberFormat::FromLocale("de_DE.UTF-8").FormatGrouped(5000), "5.000");
  }
}

}  // namespace
