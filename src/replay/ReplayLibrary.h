#pragma once
// ReplayLibrary: the best parks kept as replay files, one file each in a folder (the data directory's
// replays/). Best means fewest hits, then the quickest park (Better); a new replay is kept when it
// ranks among the best `keep`, and the file that falls out of the ranking is removed. Files that do
// not load are logged with the reason and left out of the list (and never removed). Depends on
// Replay, ReplayFile and the engine's log.

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/log/Log.h"
#include "replay/Replay.h"

namespace replay {

class ReplayLibrary {
 public:
  static constexpr int kDefaultKeep = 10;

  ReplayLibrary(std::filesystem::path folder, platform::Log& log, int keep = kDefaultKeep);

  struct Entry {
    std::filesystem::path file;
    ReplayHeader header;
  };
  // The readable replays, best first.
  std::vector<Entry> List() const;
  // Saves the replay when it ranks among the best `keep` and removes the one it pushes out; returns
  // the file it was saved as, or nothing when it did not rank (or could not be written).
  std::optional<std::filesystem::path> Offer(const Replay& replay);
  std::optional<Replay> Load(const Entry& entry) const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path NewFileName(const ReplayHeader& header) const;

  std::filesystem::path folder_;
  platform::Log* log_;
  int keep_;
};

}  // namespace replay
