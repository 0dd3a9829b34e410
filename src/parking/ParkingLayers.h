#pragma once
// Layers the parking game reserves. The player's car sits on a layer of its own so that the
// wheel rays cast from inside the car never stop at the car's own colliders. Depends on nothing.

#include <cstdint>

namespace parking {

inline constexpr int kPlayerCarLayer = 8;
// Everything but the player's car.
inline constexpr std::uint32_t kAllButPlayerCarMask = ~(std::uint32_t{1} << kPlayerCarLayer);
// What only the minimap shows (the car icon, the route line, the bay's map marker): the main view
// leaves this layer out, the minimap leaves out the player's car (the icon stands for it).
inline constexpr int kMinimapLayer = 9;
inline constexpr std::uint32_t kMainViewMask = ~(std::uint32_t{1} << kMinimapLayer);
inline constexpr std::uint32_t kMinimapMask = ~(std::uint32_t{1} << kPlayerCarLayer);
// The traffic cars. 10 is the far trees' sprites (content/city).
inline constexpr int kTrafficCarLayer = 11;
// The red-light volumes at the signalled junctions: they touch only the player's car.
inline constexpr int kRedLightVolumeLayer = 12;

}  // namespace parking
