#pragma once
// LevelLoader: enters a scene by build index behind the loading screen. The load runs in stages
// while the screen shows "Loading N%" and the progress bar; the scene switches once it is loaded.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace menus {

class LevelLoader : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> loadingScreen;
  platform::Ref<platform::ui::Slider> slider;
  platform::Ref<platform::ui::Text> progressText;

  // Starts the load and returns at once. An index that names no scene loads nothing; the loading
  // screen then stays hidden and the current scene runs on.
  void LoadLevel(int sceneIndex);

  // The bar's value for a load progress: progress / 0.9, clamped to [0, 1].
  static float BarValue(float loadProgress);
  // "Loading N%": N is the bar value times 100, truncated (never above 100, never a decimal point).
  static std::string ProgressLabel(float loadProgress);
};

}  // namespace menus
