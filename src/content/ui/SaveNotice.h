#pragma once
// The save notice: a bar across the top of every screen that tells the player this session saves
// nothing and why (another copy of the game is open, the save cannot be written). It sits above every
// other canvas, survives scene loads and never takes a press from the controls under it.

#include <string_view>

namespace platform {
class Engine;
}

namespace content {

inline constexpr std::string_view kSaveNoticeName = "SaveNotice";

// Shows `text` until the game closes. Does nothing when `text` is empty.
void ShowSaveNotice(platform::Engine& engine, std::string_view text);

}  // namespace content
