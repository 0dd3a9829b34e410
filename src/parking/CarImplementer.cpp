/*
 * Keeps its object across scene loads and sets which of the car objects is active from carSel,
 * found through the data handler's object. The choice is read once, at the start, so a later
 * change of carSel does not reach the display.
 */
#include "parking/CarImplementer.h"

#include "garage/DataHandler.h"
#include "platform/core/Engine.h"
#include "state/ContentNames.h"

namespace parking {

// The order is part of the data: the entry at index 3, mercedescClassKombi, is the car for carSel
// 4, so moving an entry changes which car a number shows.
const std::array<platform::Ref<platform::SceneObject> CarImplementer::*, 8> CarImplementer::kCars{
    &CarImplementer::dodgeChallenger, &CarImplementer::vwPassat,
    &CarImplementer::audiRS6,         &CarImplementer::mercedescClassKombi,
    &CarImplementer::audiQ7,          &CarImplementer::mercedesGClass,
    &CarImplementer::audiRS7,         &CarImplementer::vwTouareg,
};

void CarImplementer::Awake() { engine().DontDestroyOnLoad(object()); }

void CarImplementer::Start() {
  handler = Find(state::kDataHandlerName);
  if (!handler) return;
  const auto* data = handler->GetComponent<garage::DataHandler>();
  if (data == nullptr) return;
  const int shown = data->carSel;
  // Without this return a number such as 0 or 9 would match no entry, and the loop would hide all
  // the cars.
  if (shown < 1 || shown > static_cast<int>(kCars.size())) return;
  for (std::size_t i = 0; i < kCars.size(); ++i) {
    if (platform::SceneObject* car = (this->*kCars[i]).get()) car->SetActive(static_cast<int>(i) + 1 == shown);
  }
}

void CarImplementer::handlerDestroyOnLoad() {
  if (handler) Destroy(*handler);
}

}  // namespace parking
