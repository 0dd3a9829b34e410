#pragma once
// TutorialManagerScript: the first-start question of the main menu. While "isTutorialPopUpShown" reads
// 0 each start of the menu shows the question and writes the first-start defaults (the licence plate,
// car 1, graphics, pedals, every car's colour): the flag, not missing data, is the trigger, so the
// defaults come back on every start until the question is answered. Yes records the answer and loads
// the tutorial; no records it. SetTutorialIntFalse asks again at the next start.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace menus {

class TutorialManagerScript : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> tutorialPopUp;
  std::int32_t isTutorialPopUpShown = 0;
  platform::Ref<platform::SceneObject> levelLoader;  // carries the LevelLoader

  void YesButtonTutorial();
  void NoButtonTutorial();
  void SetTutorialIntFalse();

 protected:
  void Start() override;

 private:
  void Answered();
};

}  // namespace menus
