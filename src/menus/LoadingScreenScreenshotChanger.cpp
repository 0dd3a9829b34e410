/*
 * Picks one of six images at random on start and copies its sprite to the image component on the
 * same object.
 */
#include "menus/LoadingScreenScreenshotChanger.h"

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace menus {

void LoadingScreenScreenshotChanger::Start() {
  loadingScreenImage = object().GetComponent<platform::ui::Image>();
  const std::array<const platform::Ref<platform::ui::Image>*, 6> candidates{
      &loadingScreenScreenshot1, &loadingScreenScreenshot2, &loadingScreenScreenshot3,
      &loadingScreenScreenshot4, &loadingScreenScreenshot5, &loadingScreenScreenshot6};
  // The upper bound is exclusive, so Range(1, 7) draws 1 to 6, and minus one gives the array
  // index.
  screenshotSelected = random().Range(1, static_cast<int>(candidates.size()) + 1);
  const platform::ui::Image* picked = candidates[static_cast<std::size_t>(screenshotSelected - 1)]->get();
  // A missing picture or image leaves the screen as authored.
  if (loadingScreenImage && picked != nullptr) loadingScreenImage->sprite = picked->sprite;
}

}  // namespace menus
