#pragma once
// BarrierParkSensor: the sensor volume in front of one car-park barrier. When the player's car
// (tagged "Player2") drives in, the barrier opens: its Animation plays the entry clip of the row of
// kParkBarriers named like the barrier's object; when the car leaves, the exit clip of that row
// closes it. A barrier whose name is in no row, and any other collider, set nothing off. The two
// clips of a row are one movement back and forth: a car leaving (or coming back) while the boom is
// still moving starts the other clip as far in as the boom is, so the boom turns back from there.
// Depends on core (Behaviour), physics (Collider) and anim (Animation).

#include <array>
#include <string_view>

#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace parking {

struct ParkBarrierClips {
  std::string_view barrier;  // the name of the object that carries the barrier's Animation
  std::string_view entry;    // played when the car drives into the sensor: the boom rises
  std::string_view exit;     // played when it leaves: the boom lowers
};

inline constexpr std::array<ParkBarrierClips, 7> kParkBarriers{{
    {"ParkBarrier", "BarrierParkAnim", "BarrierParkExitAnim"},
    {"ParkBarrier2", "BarrierParkAnim2", "BarrierParkExitAnim2"},
    {"ParkBarrier3", "BarrierParkAnim3", "BarrierParkExitAnim3"},
    {"ParkBarrier4", "BarrierParkAnim4", "BarrierParkExitAnim4"},
    {"ParkBarrier5", "BarrierParkAnim5", "BarrierParkExitAnim5"},
    {"ParkBarrier6", "BarrierParkAnim6", "BarrierParkExitAnim6"},
    {"ParkBarrier7", "BarrierParkAnim7", "BarrierParkExitAnim7"},
}};

// The row of kParkBarriers for a barrier object's name, or null.
const ParkBarrierClips* ParkBarrierClipsFor(std::string_view barrierName);

class BarrierParkSensor : public platform::Behaviour {
 public:
  platform::Ref<platform::anim::Animation> barrierParkAnimObj;

 protected:
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  const ParkBarrierClips* Row() const;
  void Turn(std::string_view from, std::string_view to);
};

}  // namespace parking
