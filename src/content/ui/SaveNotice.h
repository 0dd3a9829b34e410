#pragma once
// The save notice: a bar across the top of every screen that tells the player this session saves
// nothing and why (another copy of the game is open, the save cannot be written). It sits above every
// other canvas, survives scene loads and never takes a press from the controls under it.

#include <string_view>

#include "platform/prefs/PrefStore.h"

namespace platform {
class Engine;
}

namespace content {

inline constexpr std::string_view kSaveNoticeName = "SaveNotice";

// What the notice says for each reason the session saves nothing; empty for a store that saves.
std::string_view SaveNoticeText(platform::PrefStore::NotSaving why);

// Shows the notice for `why` until the game closes. Does nothing when the store saves.
void ShowSaveNotice(platform::Engine& engine, platform::PrefStore::NotSaving why);

}  // namespace content
