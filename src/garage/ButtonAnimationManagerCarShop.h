#pragma once
// ButtonAnimationManagerCarShop: the OK of the watched-ad pop-up in the car shop and in the garage.
// It plays the pop-up's exit clip and hides the pop-up a second later, once the clip has run. Keep
// it on an object that stays active: the wait ends with its object.

#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace garage {

class ButtonAnimationManagerCarShop : public platform::Behaviour {
 public:
  static constexpr double kExitSeconds = 1.0;

  platform::Ref<platform::SceneObject> watchedAnAdPopUpObj;
  platform::Ref<platform::anim::Animation> watchedAnAdPopUpAnimObj;

  // The shop's pop-up: "WatchedAnAdPopUpExitAnim".
  void PlayWatchedAdOkButton();
  // The garage's pop-up: "WatchedAnAdCarSelectorExit".
  void PlayWatchedAdOkButtonCarSelector();

 private:
  void ExitThenHide(std::string_view clip);
};

}  // namespace garage
