/*
 * Keeps the best replays as files in one folder, with no index beside them: the ranking is worked
 * out afresh from the files' headers. List loads and sorts those headers, and Offer uses that list
 * to decide whether a new replay gets a place and which files lose theirs.
 */
#include "replay/ReplayLibrary.h"

#include <algorithm>
#include <system_error>

#include "replay/ReplayFile.h"

namespace replay {

namespace {
constexpr const char* kExtension = ".replay";
}

// A `keep` below 1 becomes 1, because Offer indexes with keep_ - 1.
ReplayLibrary::ReplayLibrary(std::filesystem::path folder, platform::Log& log, int keep)
    : folder_(std::move(folder)), log_(&log), keep_(std::max(keep, 1)) {}

std::vector<ReplayLibrary::Entry> ReplayLibrary::List() const {
  std::vector<Entry> out;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder_, ec)) return out;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder_, ec))
    if (e.is_regular_file(ec) && e.path().extension() == kExtension) files.push_back(e.path());
  std::sort(files.begin(), files.end());  // a stable order for equal ranks
  for (const auto& f : files)
    if (std::optional<Replay> r = ReplayFile::Load(f, *log_, true)) out.push_back({f, std::move(r->header)});
  std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return Better(a.header, b.header); });
  return out;
}

std::filesystem::path ReplayLibrary::NewFileName(const ReplayHeader& header) const {
  // A second park with the same date gets a number: park-100.replay, then park-100-1.replay.
  for (int n = 0;; ++n) {
    std::filesystem::path p =
        folder_ / ("park-" + std::to_string(header.date) + (n > 0 ? "-" + std::to_string(n) : "") + kExtension);
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) return p;
  }
}

std::optional<std::filesystem::path> ReplayLibrary::Offer(const Replay& replay) {
  std::vector<Entry> kept = List();
  // With keep_ at 10 and ten replays listed, the new one has to beat kept[9]; a full tie is turned
  // away.
  if (static_cast<int>(kept.size()) >= keep_ &&
      !Better(replay.header, kept[static_cast<std::size_t>(keep_ - 1)].header))
    return std::nullopt;
  const std::filesystem::path file = NewFileName(replay.header);
  // Saved before anything is removed, so a failed write costs none of the kept replays.
  if (!ReplayFile::Save(replay, file, *log_)) return std::nullopt;
  // The new one ranks within the best; whatever now ranks past `keep` goes.
  for (std::size_t i = static_cast<std::size_t>(keep_) - 1; i < kept.size(); ++i) {
    std::error_code ec;
    std::filesystem::remove(kept[i].file, ec);
    if (ec) log_->Warn("replay", "could not remove the replay '{}': {}", kept[i].file.string(), ec.message());
  }
  return file;
}

std::optional<Replay> ReplayLibrary::Load(const Entry& entry) const { return ReplayFile::Load(entry.file, *log_); }

}  // namespace replay
