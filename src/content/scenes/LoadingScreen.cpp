/*
 * Creates the level loader and the canvas it reports on, then returns the loader for the scene's
 * buttons to use. The screen is built once and left inactive, and the loader receives references
 * to its root, progress bar and label. Two helper components on the screen look after the picture
 * and the tip.
 */
#include "content/scenes/LoadingScreen.h"

#include <string>

#include "content/pictures/LoadingPictures.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "menus/LevelLoader.h"
#include "menus/LoadingScreenScreenshotChanger.h"
#include "menus/TipTextChanger.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace content {

namespace {

using namespace platform::ui;
using namespace content::ui;
using platform::SceneObject;

// The loading screen: one of the six pictures, a dark band with the tip, the progress bar and its label.
SceneObject& LoadingScreen(SceneObject& canvas, menus::LevelLoader& loader) {
  Image& screen =
      MakePanel(canvas, {.name = "LoadingScreen", .color = glm::vec4(0.02f, 0.03f, 0.06f, 1.0f), .cornerRadius = 0.0f});
  const auto& pictures = LoadingPictures();
  Image& picture = MakeImage(screen.object(), {.name = "LoadingScreenImage",
                                               .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                                               .sprite = pictures[0],
                                               .preserveAspect = false});
  auto& changer = picture.object().AddComponent<menus::LoadingScreenScreenshotChanger>();
  // Pointers to the changer's six separate fields, so that the loop below can fill them by index.
  // kLoadingPictureCount must not exceed the number of entries here, or the loop would write past
  // the end.
  platform::Ref<Image>* slots[] = {&changer.loadingScreenScreenshot1, &changer.loadingScreenScreenshot2,
                                   &changer.loadingScreenScreenshot3, &changer.loadingScreenScreenshot4,
                                   &changer.loadingScreenScreenshot5, &changer.loadingScreenScreenshot6};
  // The candidates are hidden images holding the pictures, as an editor would lay them out.
  SceneObject& candidates = screen.scene().CreateObject("LoadingScreenshots", &screen.object());
  // Switching off the parent hides the six candidate images together, while they still exist for
  // the changer to refer to.
  candidates.SetActive(false);
  for (int i = 0; i < kLoadingPictureCount; ++i) {
    *slots[i] = MakeImage(candidates, {.name = "LoadingScreenshot" + std::to_string(i + 1),
                                       .sprite = pictures[static_cast<std::size_t>(i)]});
  }

  Image& band = MakePanel(screen.object(), {.name = "LoadingBand",
                                            .rect = {.anchor = Anchor::StretchBottom, .size = {0, 300}},
                                            .color = glm::vec4(0.02f, 0.03f, 0.07f, 0.82f),
                                            .cornerRadius = 0.0f});
  Text& tip = MakeLabel(band.object(), {.name = "TipText",
                                        .rect = {.anchor = Anchor::Top, .position = {0, 34}, .size = {1600, 90}},
                                        .fontSize = 40,
                                        .color = kGold});
  auto& tips = tip.object().AddComponent<menus::TipTextChanger>();
  // The component sits on the label's own object but still has to be told which text to work on.
  tips.tipText = tip;

  Slider& bar = MakeSlider(band.object(), {.name = "LoadingBar",
                                           .rect = {.anchor = Anchor::Bottom, .position = {0, -70}, .size = {1400, 44}},
                                           .style = Style::Accent});
  bar.interactable = false;  // the bar shows progress; the player cannot drag it
  Text& label = MakeLabel(band.object(), {.name = "LoadingText",
                                          .rect = {.anchor = Anchor::Bottom, .position = {0, -130}, .size = {600, 70}},
                                          .text = "Loading 0%",
                                          .fontSize = 48});
  // The loader gets the root of the screen, so turning on that single object brings up the
  // picture, band, bar and label together.
  loader.loadingScreen = screen.object();
  loader.slider = bar;
  loader.progressText = label;
  // Hidden until needed, which is also why the first picture and "Loading 0%" set above are just
  // starting values.
  screen.object().SetActive(false);
  return screen.object();
}

}  // namespace

menus::LevelLoader& AddLevelLoader(platform::Scene& scene) {
  auto& loader = scene.CreateObject("LevelLoader").AddComponent<menus::LevelLoader>();
  // The high sort order puts this canvas in front of the scene's own, so a load covers the menu or
  // HUD that started it.
  Canvas& canvas = MakeCanvas(scene, {.name = "LoadingCanvas", .sortOrder = 100});
  LoadingScreen(canvas.object(), loader);
  return loader;
}

}  // namespace content
