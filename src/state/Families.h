#pragma once
// The sizes of the game's families: the cars of the catalogue, the body colours, the rim sets and
// the places a bay stands at. Every table of a family is indexed by these and checks its size against
// them. Depends on nothing.

namespace state {

inline constexpr int kCarCount = 26;     // car index 1..26
inline constexpr int kColourCount = 8;   // colour number 0..7
inline constexpr int kRimSetCount = 6;   // rim number 0..5, rim sets 1..6
inline constexpr int kPlaceCount = 100;  // place 1..100

}  // namespace state
