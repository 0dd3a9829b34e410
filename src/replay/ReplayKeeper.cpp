/*
 * Polls the panel on each update and, when it has just opened, takes the recorder's drive, adds
 * the park's time and description, and offers it to the library.
 */
#include "replay/ReplayKeeper.h"

#include "platform/core/Engine.h"

namespace replay {

std::optional<ReplayLibrary> ReplayKeeper::Library() {
  if (!engine().config().dataDir) return std::nullopt;
  return ReplayLibrary(*engine().config().dataDir / "replays", log(), keep);
}

void ReplayKeeper::Update() {
  const bool open = completePanel && completePanel->activeInHierarchy();
  if (open && !panelWasOpen_) KeepPark();
  // Runs after KeepPark, and only while the panel is closed, so time spent on the panel is not
  // counted.
  if (!open) parkSeconds_ += time().deltaTime();
  if (!open && panelWasOpen_) parkSeconds_ = 0.0f;
  panelWasOpen_ = open;
}

void ReplayKeeper::KeepPark() {
  DriveRecorder* r = recorder ? recorder() : nullptr;
  if (r == nullptr) return;
  Replay replay = r->Take();
  // The next park's replay starts after this one.
  r->Clear();
  if (replay.steps.empty()) return;
  replay.header.seconds = parkSeconds_;
  // Has to come before Offer, which ranks by the header.
  if (describe) describe(replay.header);
  if (std::optional<ReplayLibrary> library = Library())
    if (std::optional<std::filesystem::path> file = library->Offer(replay))
      log().Info("replay", "park kept among the best as '{}'", file->string());
  lastPark_ = std::move(replay);
}

}  // namespace replay
