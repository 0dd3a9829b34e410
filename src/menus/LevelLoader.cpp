/*
 * Starts an asynchronous scene load and, while it runs, feeds its progress to a text and a bar
 * through one shared scaling.
 */
#include "menus/LevelLoader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace menus {

float LevelLoader::BarValue(float loadProgress) {
  if (!(loadProgress > 0.0f)) return 0.0f;  // also NaN
  // A load progress of 0.45 gives 0.5, and 0.9 or more gives a full bar.
  return std::clamp(loadProgress / 0.9f, 0.0f, 1.0f);
}

std::string LevelLoader::ProgressLabel(float loadProgress) {
  // Float noise must not push 0.9 / 0.9 * 100 to 99: round to a micro-percent before truncating.
  const double percent = std::round(static_cast<double>(BarValue(loadProgress)) * 100.0 * 1e4) / 1e4;
  return "Loading " + std::to_string(static_cast<int>(percent)) + "%";
}

void LevelLoader::LoadLevel(int sceneIndex) {
  std::shared_ptr<platform::AsyncLoad> load = engine().scenes().LoadSceneAsync(sceneIndex);
  if (!load) return;
  if (loadingScreen) loadingScreen->SetActive(true);
  // The step repeats until it returns false; capturing load by value keeps the shared load object
  // alive for it.
  StartSequence(platform::TimedSequence().Loop([this, load] {
    if (load->isDone()) return false;
    if (progressText) progressText->text = ProgressLabel(load->progress());
    if (slider) slider->SetValue(BarValue(load->progress()));
    return true;
  }));
}

}  // namespace menus
