#include "content/scenes/MainMenuScene.h"

#include "content/pictures/LoadingPictures.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/SceneTable.h"
#include "content/ui/GamePictures.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "menus/AudioPlayerScript.h"
#include "menus/FirstStartSetup.h"
#include "menus/LevelLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "state/AdCurrencyTextUpdated.h"
#include "state/ContentNames.h"
#include "state/GameControlScript.h"
#include "state/MoneyManagerScript.h"

namespace content {

namespace {

using namespace platform::ui;
using namespace content::ui;
using platform::Scene;
using platform::SceneObject;

// The menu music: one loop that plays on through the menus and stops in the driving scenes.
void MenuMusic(Scene& scene) {
  SceneObject& music = scene.CreateObject("MenuMusic");
  music.SetTag(std::string(state::kMusicTag));
  // The script first: a copy it removes is hidden before its source could start.
  music.AddComponent<menus::AudioPlayerScript>();
  auto& source = music.AddComponent<platform::audio::AudioSource>();
  source.UseClip(platform::audio::ClipLibrary::kMenuMusic);
  source.loop = true;
  source.volume = 0.6f;
  source.playOnAwake = true;
}

}  // namespace

void BuildMainMenu(platform::SceneStages& stages) {
  stages.Add([](Scene& scene) {
    // A camera clears the screen behind the menu.
    auto& camera = scene.CreateObject("MenuCamera").AddComponent<platform::render::Camera>();
    camera.clearFlags = platform::render::Camera::ClearFlags::SolidColor;
    camera.backgroundColor = glm::vec4(0.06f, 0.08f, 0.14f, 1.0f);

    Canvas& canvas = MakeCanvas(scene, {.name = "Canvas"});
    SceneObject& root = canvas.object();
    MakeImage(root, {.name = "Background",
                     .rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                     .sprite = LoadingPictures()[2],  // under a shade: the loading size is sharp enough
                     .preserveAspect = false});
    MakePanel(root, {.name = "BackgroundShade",
                     .color = glm::vec4(0.03f, 0.05f, 0.12f, 0.55f),
                     .cornerRadius = 0.0f,
                     .raycastTarget = false});

    // Title.
    MakeLabel(root, {.name = "TitleShadow",
                     .rect = {.anchor = Anchor::Top, .position = {6, 166}, .size = {1400, 200}},
                     .text = "CURBSIDE",
                     .fontSize = 190,
                     .color = kTextShadow});
    MakeLabel(root, {.name = "Title",
                     .rect = {.anchor = Anchor::Top, .position = {0, 160}, .size = {1400, 200}},
                     .text = "CURBSIDE",
                     .fontSize = 190});
    MakeLabel(root, {.name = "Subtitle",
                     .rect = {.anchor = Anchor::Top, .position = {0, 350}, .size = {1400, 70}},
                     .text = "PARK IT LIKE YOU MEAN IT",
                     .fontSize = 48,
                     .color = kGold});

    // Balances, top right.
    Text& money = WalletPill(root, "MoneyText", {-390, 40}, CoinIcon());
    Text& rubies = WalletPill(root, "RubiesText", {-40, 40}, RubyIcon());
    auto& wallet = scene.CreateObject("MoneyManager").AddComponent<state::MoneyManagerScript>();
    wallet.moneyText = money;
    wallet.rubiesText = rubies;
    auto& refresh = scene.CreateObject("AdCurrencyText").AddComponent<state::AdCurrencyTextUpdated>();
    refresh.moneyText = money;
    refresh.rubiesText = rubies;
    scene.CreateObject("GameControl").AddComponent<state::GameControlScript>();
    scene.CreateObject("FirstStartSetup").AddComponent<menus::FirstStartSetup>();
    MenuMusic(scene);

    // The level loader and its loading screen, drawn above everything else.
    auto& loader = AddLevelLoader(scene);

    // Menu buttons.
    platform::Ref<menus::LevelLoader> loaderRef = loader;
    MakeButton(root, {.name = "ParkingModeButton",
                      .rect = {.anchor = Anchor::Center, .position = {0, 110}, .size = {620, 150}},
                      .style = Style::Primary,
                      .label = "PARKING MODE",
                      .fontSize = 64,
                      .onClick = [loaderRef] {
                        if (loaderRef) loaderRef->LoadLevel(state::kParkingCityIndex);
                      }});
    platform::Engine* engine = &scene.engine();
    MakeButton(root, {.name = "GarageButton",
                      .rect = {.anchor = Anchor::Center, .position = {-215, 280}, .size = {400, 120}},
                      .style = Style::Accent,
                      .label = "GARAGE",
                      .onClick = [engine] { engine->scenes().LoadScene(state::kCarSelectorScene); }});
    MakeButton(root, {.name = "CarShopButton",
                      .rect = {.anchor = Anchor::Center, .position = {215, 280}, .size = {400, 120}},
                      .style = Style::Accent,
                      .label = "CAR SHOP",
                      .onClick = [engine] { engine->scenes().LoadScene(state::kCarShopIndex); }});
    MakeButton(root, {.name = "QuitButton",
                      .rect = {.anchor = Anchor::Center, .position = {0, 430}, .size = {380, 110}},
                      .style = Style::Secondary,
                      .label = "QUIT",
                      .onClick = [engine] { engine->RequestQuit(); }});
  });
}

}  // namespace content
