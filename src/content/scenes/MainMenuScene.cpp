#include "content/scenes/MainMenuScene.h"

#include "content/pictures/LoadingPictures.h"
#include "content/scenes/SceneTable.h"
#include "content/ui/GamePictures.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "menus/AudioPlayerScript.h"
#include "menus/FirstStartSetup.h"
#include "menus/LevelLoader.h"
#include "menus/LoadingScreenScreenshotChanger.h"
#include "menus/TipTextChanger.h"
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
  platform::Ref<Image>* slots[] = {&changer.loadingScreenScreenshot1, &changer.loadingScreenScreenshot2,
                                   &changer.loadingScreenScreenshot3, &changer.loadingScreenScreenshot4,
                                   &changer.loadingScreenScreenshot5, &changer.loadingScreenScreenshot6};
  // The candidates are hidden images holding the pictures, as an editor would lay them out.
  SceneObject& candidates = screen.scene().CreateObject("LoadingScreenshots", &screen.object());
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
  tips.tipText = tip;

  Slider& bar = MakeSlider(band.object(), {.name = "LoadingBar",
                                           .rect = {.anchor = Anchor::Bottom, .position = {0, -70}, .size = {1400, 44}},
                                           .style = Style::Accent});
  bar.interactable = false;  // the bar shows progress; the player cannot drag it
  Text& label = MakeLabel(band.object(), {.name = "LoadingText",
                                          .rect = {.anchor = Anchor::Bottom, .position = {0, -130}, .size = {600, 70}},
                                          .text = "Loading 0%",
                                          .fontSize = 48});
  loader.loadingScreen = screen.object();
  loader.slider = bar;
  loader.progressText = label;
  screen.object().SetActive(false);
  return screen.object();
}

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
    auto& loader = scene.CreateObject("LevelLoader").AddComponent<menus::LevelLoader>();
    Canvas& loadingCanvas = MakeCanvas(scene, {.name = "LoadingCanvas", .sortOrder = 100});
    LoadingScreen(loadingCanvas.object(), loader);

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
