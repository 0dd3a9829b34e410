#include "platform/core/Random.h"

namespace platform {

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Our own reduction (not std::uniform_int_distribution) so a seed gives the same draws everywhere.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  const std::uint64_t draw = engine_() % span;  // bias below span / 2^64: negligible
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw));
}

float Random::Range(float min, float max) {
  const double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
  return static_cast<float>(min + (max - min) * unit);
}

}  // namespace platform
