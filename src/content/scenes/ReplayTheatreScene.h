#pragma once
// "Replay": the parking city's streets with no game in them, playing the saved replay the main menu's
// REPLAYS panel asked for (replay::ReplayRequest); EXIT returns to the main menu. When there is no
// replay to play, a notice says so over the streets, with MENU.

#include <memory>
#include <string_view>

#include "platform/core/SceneManager.h"

namespace content {
namespace city {
class CitySlot;
}

// Past every game scene and clear of the test track, so no NEXT LEVEL reaches either from it.
inline constexpr std::string_view kReplaySceneName = "Replay";
inline constexpr int kReplaySceneIndex = 97;

void BuildReplayTheatre(platform::SceneStages& stages, std::shared_ptr<city::CitySlot> slot);

}  // namespace content
