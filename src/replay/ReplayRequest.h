#pragma once
// ReplayRequest: which saved replay the replay scene is to play. The main menu's REPLAYS panel puts
// it on an object that survives the scene load ("ReplayRequest"); the replay scene reads it when
// it is built and removes it. Depends on the core Component only.

#include <filesystem>

#include "platform/core/Component.h"

namespace replay {

inline constexpr const char* kReplayRequestName = "ReplayRequest";

class ReplayRequest : public platform::Component {
 public:
  std::filesystem::path file;
};

}  // namespace replay
