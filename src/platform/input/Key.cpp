// Key names, for logs and the bindings table in the README.

#include "platform/input/Key.h"

#include <array>

namespace platform::input {

std::string_view KeyName(Key key) {
  static constexpr std::array<std::string_view, kKeyCount> kNames = {
#define CURBSIDE_KEY_NAME(name) #name,
      CURBSIDE_KEYS(CURBSIDE_KEY_NAME)
#undef CURBSIDE_KEY_NAME
  };
  const auto i = static_cast<std::size_t>(key);
  return i < kNames.size() ? kNames[i] : kNames[0];
}

}  // namespace platform::input
