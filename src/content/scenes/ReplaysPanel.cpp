/*
 * Builds the menu's list of saved replays: a card with a fixed set of rows, a line for the empty
 * case, and the button that opens it. A ReplayShelf on the panel is given the rows, the scene name
 * and a way to name cars; the buttons only call its Play and Refresh or switch the panel on and
 * off.
 */
#include "content/scenes/ReplaysPanel.h"

#include <cctype>
#include <string>

#include "content/scenes/ReplayTheatreScene.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "platform/core/SceneObject.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayShelf.h"
#include "state/CarCatalogue.h"

namespace content {

using namespace content::ui;
using platform::Ref;
using platform::SceneObject;

namespace {
// Distance from one row to the next; the row itself is 8 less, so 56 high with a gap of 8. With
// the first at 150, the fourth row (i = 3) sits at 150 + 3 * 64 = 342.
constexpr float kRowHeight = 64.0f;
constexpr float kFirstRowY = 150.0f;
}  // namespace

void AddReplaysPanel(SceneObject& canvas, SceneObject& buttons) {
  Card card = MakeCard(canvas, "ReplaysPanel", "REPLAYS", Style::Secondary, {1300, 900});
  auto& shelf = card.panel->AddComponent<replay::ReplayShelf>();
  shelf.replaySceneName = std::string(kReplaySceneName);
  // A car that is not in the catalogue still gets a name: number 42, if unknown, reads "CAR 42".
  shelf.carName = [](int car) {
    const state::CarEntry* entry = state::FindCar(car);
    std::string name = entry != nullptr ? std::string(entry->modelName) : "CAR " + std::to_string(car);
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  };
  const Ref<replay::ReplayShelf> shelfRef(shelf);
  // One row is made for each replay in the library's default keep count. Raising that count
  // lengthens the list by 64 a row, and the card's height of 900 does not follow.
  for (int i = 0; i < replay::ReplayLibrary::kDefaultKeep; ++i) {
    const std::string name = "ReplayRow" + std::to_string(i + 1);
    SceneObject& row = MakePanel(*card.card, {.name = name,
                                              .rect = {.anchor = Anchor::Top,
                                                       .position = {0, kFirstRowY + kRowHeight * static_cast<float>(i)},
                                                       .size = {1180, kRowHeight - 8}},
                                              .style = Style::Dark,
                                              .cornerRadius = 14,
                                              .raycastTarget = false})
                           .object();
    Text& text = MakeLabel(row, {.name = name + "Text",
                                 .rect = {.anchor = Anchor::Left, .position = {24, 0}, .size = {900, 56}},
                                 .text = "",
                                 .fontSize = 32,
                                 .align = TextAlign::Left,
                                 .wrap = false});
    MakeButton(row, {.name = name + "PlayButton",
                     .rect = {.anchor = Anchor::Right, .position = {-8, 0}, .size = {180, 50}},
                     .style = Style::Primary,
                     .label = "PLAY",
                     .onClick = [shelfRef, i] {
                       if (shelfRef) shelfRef->Play(i);
                     }});
    // Rows must be pushed in loop order, because each PLAY button passes its own i to the shelf as
    // the row index. Object names count from 1, so ReplayRow1 plays index 0.
    shelf.rows.push_back({row, text});
    row.SetActive(false);
  }
  shelf.emptyLine = MakeLabel(*card.card, {.name = "ReplaysEmpty",
                                           .rect = {.anchor = Anchor::Top, .position = {0, 380}, .size = {1100, 140}},
                                           .text = "NO REPLAYS YET: PARK IN THE CITY AND YOUR BEST PARKS SHOW HERE",
                                           .fontSize = 40,
                                           .color = kSoftText})
                        .object();
  SceneObject* panel = card.panel;
  CardButton(*card.card, "ReplaysCloseButton", "CLOSE", Style::Secondary, {400, 100}, 30,
             [panelRef = Ref<SceneObject>(*panel)] {
               if (panelRef) panelRef->SetActive(false);
             });
  MakeButton(buttons, {.name = "ReplaysButton",
                       .rect = {.anchor = Anchor::Center, .position = {0, 455}, .size = {300, 90}},
                       .style = Style::Dark,
                       .label = "REPLAYS",
                       .onClick = [shelfRef, panelRef = Ref<SceneObject>(*panel)] {
                         if (!shelfRef || !panelRef) return;
                         // Refresh comes before the panel is shown, so the list is brought up to
                         // date at each opening and old rows are not seen first.
                         shelfRef->Refresh();
                         panelRef->SetActive(true);
                       }});
}

}  // namespace content
