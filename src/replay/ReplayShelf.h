#pragma once
// ReplayShelf: the saved best parks on the main menu's REPLAYS panel. Refresh() reads the kept replays
// (best first) into the panel's rows — car, time, hits, date — and shows the "no replays yet" line when
// there are none; Play(row) asks the replay scene to play that row's file (a ReplayRequest that
// survives the load) and loads it. Depends on ReplayLibrary, ReplayRequest and the UI Text.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "replay/ReplayLibrary.h"

namespace replay {

class ReplayShelf : public platform::Behaviour {
 public:
  struct Row {
    platform::Ref<platform::SceneObject> row;
    platform::Ref<platform::ui::Text> text;
  };
  std::vector<Row> rows;
  platform::Ref<platform::SceneObject> emptyLine;
  // The car's name as the game shows it.
  std::function<std::string(int car)> carName;
  std::string replaySceneName = "Replay";
  // Where the kept replays are; none: the data directory's replays/ (none without a data directory).
  std::optional<std::filesystem::path> folder;

  void Refresh();
  void Play(int row);

  const std::vector<ReplayLibrary::Entry>& entries() const { return entries_; }
  // "AUDI Q7   0:48   1 HIT   2026-12-26"
  std::string Describe(const ReplayHeader& header) const;

 private:
  std::vector<ReplayLibrary::Entry> entries_;
};

}  // namespace replay
