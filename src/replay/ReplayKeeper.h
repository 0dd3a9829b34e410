#pragma once
// ReplayKeeper: keeps the replay of each completed park. When the level-complete panel opens it takes
// the last minute from the live car's recorder (and clears it, so the next park starts afresh), lets the game describe
// it (car, dress, hits, bay), keeps it for the panel's REPLAY and offers it to the saved best parks (the data
// directory's replays/; none without a data directory). It counts the time of each park from the panel's last closing
// (or the scene's start). Depends on DriveRecorder and ReplayLibrary.

#include <functional>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "replay/DriveRecorder.h"
#include "replay/ReplayLibrary.h"

namespace replay {

class ReplayKeeper : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> completePanel;
  std::function<DriveRecorder*()> recorder;
  // Fills in what the recorder does not know; called with the header of each kept park.
  std::function<void(ReplayHeader&)> describe;
  int keep = ReplayLibrary::kDefaultKeep;

  // The last completed park's replay (empty steps before the first).
  const Replay& lastPark() const { return lastPark_; }
  bool hasLastPark() const { return !lastPark_.steps.empty(); }
  // The saved best parks, when the game has a data directory.
  std::optional<ReplayLibrary> Library();

 protected:
  void Update() override;

 private:
  void KeepPark();

  Replay lastPark_;
  bool panelWasOpen_ = false;
  float parkSeconds_ = 0.0f;
};

}  // namespace replay
