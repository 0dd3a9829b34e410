#pragma once
// Mouse buttons the game reads.

#include <cstddef>

namespace platform::input {

enum class MouseButton { Left, Middle, Right, Count };

inline constexpr std::size_t kMouseButtonCount = static_cast<std::size_t>(MouseButton::Count);

}  // namespace platform::input
