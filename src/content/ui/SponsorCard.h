#pragma once
// The sponsor card: what the desktop's rewarded video shows. While a video runs, a full-screen card
// above every other canvas promotes one car of the catalogue — its name, price and a few figures,
// another car for each video — with the seconds left and, once the video may be skipped, a SKIP
// button. The card takes every press meant for the screens under it, survives scene loads and goes
// when the video ends.

#include <string_view>

namespace platform {
class Engine;
}

namespace content {

inline constexpr std::string_view kSponsorCardName = "SponsorCard";

// Hooks the card to the engine's desktop advertisement service; does nothing (and says so in the log)
// where the engine has another service or none.
void ShowSponsorCards(platform::Engine& engine);

}  // namespace content
