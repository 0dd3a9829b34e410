/*
 * Copies the readiness of one placement into the button's interactable flag on each update; having
 * no service counts as not ready.
 */
#include "menus/AdReadyButton.h"

#include "platform/core/SceneObject.h"
#include "platform/services/AdService.h"

namespace menus {

void AdReadyButton::Awake() {
  if (!button)
    if (auto* own = object().GetComponent<platform::ui::Button>()) button = *own;
  // Sets the flag at once, so the button does not wait for the first regular update.
  Update();
}

void AdReadyButton::Update() {
  if (!button) return;
  const platform::services::AdService* service = platform::services::AdServiceOf(engine());
  button->interactable = service != nullptr && service->IsReady(placement);
}

}  // namespace menus
