#pragma once
// RateTheGameManager: the rating pop-up of the menus. At a start after the first-start tutorial
// question has been answered, a player who has not rated sees it one time in nine. "Yes" pays 5000
// money and 5 rubies once and opens the game's store page; "no" plays the pop-up's exit clip and
// hides it a second later, saving nothing, so it can come back.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace menus {

class RateTheGameManager : public platform::Behaviour {
 public:
  static constexpr std::string_view kExitClip = "RateTheGamePopUpExitAnim";

  platform::Ref<platform::SceneObject> rateTheGamePopUp;
  platform::Ref<platform::anim::Animation> rateTheGamePopUpAnimObj;
  std::int32_t chanceToShowRateTheGamePopUp = 0;
  std::int32_t hasRated = 0;
  std::int32_t isTutorialPopUpShown = 0;
  std::int32_t moneyAmount = 0;
  std::int32_t rubiesAmount = 0;

  // The link hand-off that opens the store page; the system's own (SDL) when empty.
  std::function<void(std::string_view url)> openUrl;

  void YesRateTheGameButton();
  void NoRateTheGameButton();
  void SetRateTheGameIntFalse();
  // The "no" button: the exit clip, then NoRateTheGameButton after 1 s.
  void PlayRateTheGamePopUpExitAnim();

 protected:
  void Start() override;
};

}  // namespace menus
