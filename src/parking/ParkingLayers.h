#pragma once
// Physics layers the parking game reserves. The player's car sits on a layer of its own so that the
// wheel rays cast from inside the car never stop at the car's own colliders. Depends on nothing.

#include <cstdint>

namespace parking {

inline constexpr int kPlayerCarLayer = 8;
// Everything but the player's car.
inline constexpr std::uint32_t kAllButPlayerCarMask = ~(std::uint32_t{1} << kPlayerCarLayer);

}  // namespace parking
