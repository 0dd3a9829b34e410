/*
 * Switches the referenced panel on when called; an unset reference gives a warning and nothing
 * else happens.
 */
#include "menus/AdFunctionsScript.h"

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace menus {

void AdFunctionsScript::ShowWatchedAdBonusUI() {
  if (!watchedAdBonusUI) {
    log().Warn("game", "AdFunctionsScript: watchedAdBonusUI is not set");
    return;
  }
  watchedAdBonusUI->SetActive(true);
}

}  // namespace menus
