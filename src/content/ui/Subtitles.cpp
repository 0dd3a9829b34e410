/*
 * Builds the caption bar and its label, then hands both to the behaviour that drives them. That
 * behaviour sits on the canvas root, not on the bar, so switching the bar off does not stop it.
 * The label is the bar's child and shows or hides with it.
 */
#include "content/ui/Subtitles.h"

#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace content::ui {

driving::SoundCaptions& MakeSubtitles(platform::Scene& scene) {
  platform::SceneObject& root =
      MakeCanvas(scene, {.name = "SubtitlesCanvas", .sortOrder = 9, .fitSafeArea = true}).object();
  // Above the dashboard's gear row, clear of the wheel and the pedals.
  platform::ui::Image& bar =
      Glass(root, "SubtitlesPanel", {.anchor = Anchor::Bottom, .position = {-30, -336}, .size = {860, 72}}, 30.0f);
  // The bar lies over the driving controls, so it must not catch presses meant for them.
  bar.raycastTarget = false;
  platform::ui::Text& line = MakeLabel(bar.object(), {.name = "SubtitlesText",
                                                      .rect = {.anchor = Anchor::Stretch, .size = {-32, 0}},
                                                      .fontSize = 36,
                                                      .color = kWhite,
                                                      .wrap = false});
  auto& captions = root.AddComponent<driving::SoundCaptions>();
  captions.panel = bar.object();
  captions.line = line;
  return captions;
}

}  // namespace content::ui
