/*
 * Maps the reason a session is not saving to a sentence and shows it in a bar on a canvas of its
 * own. The empty text is the signal between the two functions: it stands for a store that saves,
 * and then nothing is built.
 */
#include "content/ui/SaveNotice.h"

#include <string>

#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace content {

using namespace platform::ui;
using namespace content::ui;

// The views point at string literals, so they stay valid for the whole run.
std::string_view SaveNoticeText(platform::PrefStore::NotSaving why) {
  using NotSaving = platform::PrefStore::NotSaving;
  switch (why) {
    case NotSaving::Saves: return {};
    case NotSaving::AnotherCopy: return "Another copy of Curbside is open, so this one does not save your progress.";
    case NotSaving::NewerGame:
      return "Your saved game comes from a newer Curbside, so this one does not save your progress.";
    case NotSaving::CannotWrite:
      return "Curbside cannot save your progress on this computer: it lasts until you close the game.";
  }
  // Reached only by a value outside the listed reasons, which then shows no notice, just like a
  // store that saves.
  return {};
}

// Each call with a reason builds another canvas and nothing here removes it, so one call a session
// is enough.
void ShowSaveNotice(platform::Engine& engine, platform::PrefStore::NotSaving why) {
  const std::string_view text = SaveNoticeText(why);
  if (text.empty()) return;
  // Above the loading screen (100): the notice stays readable while a scene loads.
  Canvas& canvas = MakeCanvas(engine.persistentScene(),
                              {.name = std::string(kSaveNoticeName), .sortOrder = 500, .fitSafeArea = true});
  // Keeps the canvas through scene changes, since the reason holds for the whole session and not
  // for one screen.
  engine.DontDestroyOnLoad(canvas.object());
  // A thin bar along the top edge, above the HUD's top row, like a warning bar of the system.
  Image& strip = MakePanel(canvas.object(), {.name = "SaveNoticeStrip",
                                             .rect = {.anchor = Anchor::StretchTop, .size = {0, 36}},
                                             .color = kNoticeBar,
                                             .cornerRadius = 0.0f,
                                             .raycastTarget = false});
  // Kept to a single line because the strip is only 36 high and the letters are 25: a wrapped
  // second line would not fit. A new message in SaveNoticeText therefore has to be short enough
  // for the width of the bar.
  MakeLabel(strip.object(), {.name = "SaveNoticeText",
                             .rect = {.anchor = Anchor::Stretch, .size = {-48, 0}},
                             .text = std::string(text),
                             .fontSize = 25,
                             .color = kNoticeText,
                             .bold = true,
                             .wrap = false});
}

}  // namespace content
