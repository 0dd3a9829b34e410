/*
 * Lists the kept replays in a fixed set of rows and starts the one picked. Refresh fills entries_,
 * and Play looks its row up there, so row i on the panel and entries_[i] must stay the same
 * replay.
 */
#include "replay/ReplayShelf.h"

#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "replay/ReplayRequest.h"

namespace replay {

std::string ReplayShelf::Describe(const ReplayHeader& h) const {
  using namespace std::chrono;
  // The date counts seconds since the Unix epoch; flooring to days gives the UTC calendar day.
  const year_month_day day{floor<days>(sys_seconds{seconds{h.date}})};
  // Rounded to the nearest second, so 47.6 reads 0:48.
  const int s = static_cast<int>(std::lround(std::max(h.seconds, 0.0f)));
  return fmt::format("{}   {}:{:02}   {} {}   {}-{:02}-{:02}",
                     carName ? carName(h.car) : "CAR " + std::to_string(h.car), s / 60, s % 60, h.hits,
                     h.hits == 1 ? "HIT" : "HITS", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                     static_cast<unsigned>(day.day()));
}

void ReplayShelf::Refresh() {
  entries_.clear();
  std::optional<std::filesystem::path> where = folder;
  if (!where && engine().config().dataDir) where = *engine().config().dataDir / "replays";
  if (where) entries_ = ReplayLibrary(*where, log()).List();
  // Rows without an entry are hidden; entries beyond the last row are not shown.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool used = i < entries_.size();
    if (rows[i].row) rows[i].row->SetActive(used);
    if (used && rows[i].text) rows[i].text->text = Describe(entries_[i].header);
  }
  if (emptyLine) emptyLine->SetActive(entries_.empty());
}

void ReplayShelf::Play(int row) {
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  platform::SceneObject& holder = engine().persistentScene().CreateObject(kReplayRequestName);
  holder.AddComponent<ReplayRequest>().file = entries_[static_cast<std::size_t>(row)].file;
  // If the load is refused the request is removed, so it cannot linger in the persistent scene.
  if (!engine().scenes().LoadScene(replaySceneName)) engine().persistentScene().Destroy(holder);
}

}  // namespace replay
