/*
 * Fills the settings scene in a single build stage: first a camera, then a canvas with the
 * backdrop, then a panel kept to the safe area that holds the title, BACK and a card. The controls
 * themselves come from BuildSettingsControls, which gets a clear area inside the card as its
 * parent and builds everything under it. The order of creation matters to the parents only: each
 * object is made on one that already exists. The scene is left through BACK, which loads the main
 * menu.
 */
#include "content/scenes/SettingsMenuScene.h"

#include "content/pictures/LoadingPictures.h"
#include "content/scenes/SettingsScreen.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "menus/SafeArea.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "state/ContentNames.h"

namespace content {

namespace {
using namespace content::ui;
using platform::Scene;
using platform::SceneObject;
}  // namespace

void BuildSettingsMenu(platform::SceneStages& stages) {
  stages.Add([](Scene& scene) {
    auto& camera = scene.CreateObject("SettingsCamera").AddComponent<platform::render::Camera>();
    camera.clearFlags = platform::render::Camera::ClearFlags::SolidColor;
    camera.backgroundColor = glm::vec4(0.06f, 0.08f, 0.14f, 1.0f);

    Canvas& canvas = MakeCanvas(scene, {.name = "Canvas"});
    // The column scrolls, so a larger interface size has room down to a small screen.
    canvas.minPlayerUnits = {1400.0f, 700.0f};
    // The backdrop is a child of the canvas and not of the safe-area panel below, so the panel's
    // insets do not shrink it.
    MenuBackdrop(canvas.object(), LoadingPictures()[2], 0.70f);
    // The screen's controls, fitted into the screen's safe area; the backdrop fills the whole screen.
    SceneObject& root = MakePanel(canvas.object(), {.name = "SettingsScreen",
                                                    .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                                                    .color = glm::vec4(0.0f),
                                                    .raycastTarget = false})
                            .object();
    root.AddComponent<menus::SafeArea>();
    MakeLabel(root, {.name = "Title",
                     .rect = {.anchor = Anchor::Top, .position = {0, 40}, .size = {1000, 110}},
                     .text = "SETTINGS",
                     .fontSize = 96});
    // The click comes long after this stage has returned, so the button keeps a copied pointer to
    // the engine, not a reference to a local of the stage.
    platform::Engine* engine = &scene.engine();
    MakeButton(root, {.name = "BackButton",
                      .rect = {.anchor = Anchor::TopLeft, .position = {50, 45}, .size = {260, 100}},
                      .style = Style::Secondary,
                      .label = "BACK",
                      .onClick = [engine] { engine->scenes().LoadScene(state::kMainMenuScene); }});
    // The negative size is taken off the parent's: 250 less height leaves 125 above and below, and
    // the shift of 85 makes that 210 above and 40 below. The title ends at 40 + 110 = 150, so 60
    // units stay free between it and the card.
    Image& card = MakePanel(root, {.name = "SettingsCard",
                                   .rect = {.anchor = Anchor::Stretch, .position = {0, 85}, .size = {-160, -250}},
                                   .color = kCard,
                                   .cornerRadius = kCardRadius});
    BuildSettingsControls(MakePanel(card.object(), {.name = "SettingsArea",
                                                    .rect = {.anchor = Anchor::Stretch, .size = {-60, -50}},
                                                    .color = glm::vec4(0.0f),
                                                    .cornerRadius = 0.0f,
                                                    .raycastTarget = false})
                              .object());
  });
}

}  // namespace content
