/*
 * Moves the shop's selection through carSelector and passes its index to the data holder. Start
 * caches the holder's component once; without it, stepping still works but a selection is not
 * handed over.
 */
#include "garage/ButtonManagerShop.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "state/ContentNames.h"

namespace garage {

void ButtonManagerShop::Start() {
  platform::SceneObject* holder = scene().Find(state::kDataHandlerName);
  // Empty when the object or its component is absent; both cases log the same warning.
  handler = holder != nullptr ? holder->GetComponent<DataHandler>() : nullptr;
  if (!handler) log().Warn("garage", "the shop found no data holder named '{}'", state::kDataHandlerName);
}

void ButtonManagerShop::Step(std::int32_t delta) {
  carSelector.Step(delta);
  if (buyCarBUTTON) buyCarBUTTON->interactable = true;
}

void ButtonManagerShop::CarLeft() { Step(-1); }
void ButtonManagerShop::CarRight() { Step(1); }

void ButtonManagerShop::CarSelectorBUTTON() {
  if (handler) handler->carSel = carSelector.Index();
}

}  // namespace garage
