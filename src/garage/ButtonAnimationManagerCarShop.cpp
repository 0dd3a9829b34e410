/*
 * Both buttons share one path: ExitThenHide starts the given clip, then a timed sequence
 * deactivates the pop-up. Hiding depends on the fixed wait, not on the clip, so it happens without
 * an animation too.
 */
#include "garage/ButtonAnimationManagerCarShop.h"

#include "platform/log/Log.h"
#include "state/ContentNames.h"

namespace garage {

void ButtonAnimationManagerCarShop::PlayWatchedAdOkButton() { ExitThenHide(state::kWatchedAdPopUpExitClip); }

void ButtonAnimationManagerCarShop::PlayWatchedAdOkButtonCarSelector() {
  ExitThenHide(state::kWatchedAdCarSelectorExitClip);
}

void ButtonAnimationManagerCarShop::ExitThenHide(std::string_view clip) {
  if (watchedAnAdPopUpAnimObj)
    watchedAnAdPopUpAnimObj->Play(clip);
  else
    log().Warn("garage", "ButtonAnimationManagerCarShop: no animation for \"{}\"; the pop-up closes without it", clip);
  StartSequence(platform::TimedSequence().WaitSeconds(kExitSeconds).Then([this] {
    // Tested when the wait ends, as the reference may have emptied meanwhile.
    if (watchedAnAdPopUpObj) watchedAnAdPopUpObj->SetActive(false);
  }));
}

}  // namespace garage
