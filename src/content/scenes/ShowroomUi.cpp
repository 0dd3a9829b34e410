/*
 * Builds the car-selection screen over the showroom: a canvas, a see-through root panel, and under
 * it the title, the back button, the car card and two step buttons. CarCard creates the value
 * labels without text and returns references to them; FollowShownCar then fills them whenever the
 * shown car changes. The caller gets plain pointers to the canvas, the root and the step buttons,
 * and attaches the stepping itself. The showroom's CarSelector has to exist before this runs.
 */
#include "content/scenes/ShowroomUi.h"

#include "content/scenes/Showroom.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "garage/CarSelector.h"
#include "menus/SafeArea.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "state/ContentNames.h"

namespace content {

namespace {

using namespace platform::ui;
using namespace content::ui;
using platform::SceneObject;

// The card at the left: the car's name over its four figures (fuel, power, torque, year), a caption beside each value.
ShowroomLabels CarCard(SceneObject& root) {
  Image& card = Glass(root, "CarCard", {.anchor = Anchor::Left, .position = {40, -40}, .size = {600, 430}}, 36.0f);
  ShowroomLabels labels;
  // No text is given here or for the values below; they stay blank until the first known car is
  // shown.
  labels.name = MakeLabel(card.object(), {.name = "CarNameText",
                                          .rect = {.anchor = Anchor::Top, .position = {0, 24}, .size = {560, 120}},
                                          .fontSize = 52,
                                          .color = kGold});
  // `label` points at a member of `labels`, so the loop can create each value text and store its
  // reference in the matching field. Another figure needs a row here and a field in
  // ShowroomLabels.
  struct Row {
    const char* caption;
    const char* name;
    platform::Ref<Text>* label;
  };
  const Row rows[] = {{"FUEL", "FuelText", &labels.fuel},
                      {"POWER (HP)", "PowerText", &labels.power},
                      {"TORQUE", "TorqueText", &labels.torque},
                      {"YEAR", "YearText", &labels.year}};
  // The name ends at 24 + 120 = 144, so the rows start just below it. With a step of 62 they lie
  // at 160, 222, 284 and 346, and the last ends at 402, inside the card's 430; a fifth row would
  // need a taller card.
  float y = 160.0f;
  for (const Row& row : rows) {
    MakeLabel(card.object(), {.name = std::string(row.name) + "Caption",
                              .rect = {.anchor = Anchor::TopLeft, .position = {36, y}, .size = {280, 56}},
                              .text = row.caption,
                              .fontSize = kCaptionSize,
                              .color = kSoftText,
                              .align = TextAlign::Left});
    *row.label =
        MakeLabel(card.object(), {.name = row.name,
                                  .rect = {.anchor = Anchor::TopRight, .position = {-36, y}, .size = {260, 56}},
                                  .fontSize = 40,
                                  .align = TextAlign::Right});
    y += 62.0f;
  }
  return labels;
}

}  // namespace

ShowroomControls BuildShowroomUi(platform::Scene& scene, garage::CarSelector& showroom, const std::string& title) {
  Canvas& canvas = MakeCanvas(scene, {.name = "Canvas"});
  // The root covers the whole canvas but is no raycast target, so the panel itself does not catch
  // presses meant for the car behind it.
  SceneObject& root = MakePanel(canvas.object(), {.name = "CarSelectorUI",
                                                  .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                                                  .color = glm::vec4(0.0f),
                                                  .raycastTarget = false})
                          .object();
  root.AddComponent<menus::SafeArea>();  // the controls inside the screen's safe area
  // The same text as the title, 4 units further right and down, created first so that the title
  // comes over it.
  MakeLabel(root, {.name = "TitleShadow",
                   .rect = {.anchor = Anchor::Top, .position = {4, 34}, .size = {900, 110}},
                   .text = title,
                   .fontSize = kTitleSize,
                   .color = kTextShadow});
  MakeLabel(root, {.name = "Title",
                   .rect = {.anchor = Anchor::Top, .position = {0, 30}, .size = {900, 110}},
                   .text = title,
                   .fontSize = kTitleSize});
  // The back handler outlives this call, so it captures a copy of this pointer and no reference to
  // a local.
  platform::Engine* engine = &scene.engine();
  MakeButton(root, {.name = "BackButton",
                    .rect = {.anchor = Anchor::TopLeft, .position = {40, 40}, .size = {260, 100}},
                    .style = Style::Secondary,
                    .label = "BACK",
                    .onClick = [engine] { engine->scenes().LoadScene(state::kMainMenuIndex); }});
  // The behaviour that updates the labels is added to the showroom's object and not to this
  // screen, so hiding `root` does not deactivate it.
  FollowShownCar(showroom, CarCard(root));

  ShowroomControls controls{.canvas = &canvas.object(), .screen = &root};
  // The two step buttons mirror each other about the bottom centre. At 420 out and 170 wide, their
  // inner edges lie 335 from the middle, which leaves 670 free between them.
  controls.previous =
      &MakeButton(root, {.name = "PreviousCarButton",
                         .rect = {.anchor = Anchor::Bottom, .position = {-420, -50}, .size = {170, 150}},
                         .style = Style::Secondary,
                         .label = "<",
                         .fontSize = 90});
  controls.next = &MakeButton(root, {.name = "NextCarButton",
                                     .rect = {.anchor = Anchor::Bottom, .position = {420, -50}, .size = {170, 150}},
                                     .style = Style::Secondary,
                                     .label = ">",
                                     .fontSize = 90});
  return controls;
}

}  // namespace content
