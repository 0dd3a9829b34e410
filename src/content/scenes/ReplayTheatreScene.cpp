/*
 * Assembles a scene that plays one requested replay over the city's streets. The environment and
 * city stages are added first and Theatre last; it takes the request out of the persistent scene,
 * builds the replay stage and a hidden notice, and then queues a single call that either opens the
 * replay or shows the notice. Both EXIT and the notice's MENU load the main menu.
 */
#include "content/scenes/ReplayTheatreScene.h"

#include <functional>
#include <optional>
#include <string>

#include "content/city/CityLayout.h"
#include "content/scenes/ParkingCityScene.h"
#include "content/scenes/ReplayStage.h"
#include "content/ui/Widgets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRequest.h"
#include "state/ContentNames.h"

namespace content {

namespace {

// The requested replay, read once; the request goes with it.
std::optional<replay::Replay> TakeRequest(platform::Engine& engine) {
  platform::SceneObject* holder = engine.persistentScene().Find(replay::kReplayRequestName);
  if (holder == nullptr) {
    engine.log().Warn("replay", "the replay scene opened with no replay asked for");
    return std::nullopt;
  }
  std::optional<replay::Replay> out;
  if (auto* request = holder->GetComponent<replay::ReplayRequest>())
    out = replay::ReplayFile::Load(request->file, engine.log());
  // The holder goes whether or not the file loaded, so a failed request is not picked up again on
  // the next visit. It must come after the load, which reads the file name from the holder's
  // component.
  engine.persistentScene().Destroy(*holder);
  return out;
}

// "NO REPLAY TO PLAY" and MENU, hidden until needed.
platform::SceneObject& MissingNotice(platform::Scene& scene, const std::function<void()>& toMenu) {
  using namespace content::ui;
  Canvas& canvas = MakeCanvas(scene, {.name = "ReplayMissingCanvas", .sortOrder = 30, .fitSafeArea = true});
  Image& card = MakePanel(
      canvas.object(),
      {.name = "ReplayMissingCard", .rect = {.anchor = Anchor::Center, .size = {900, 360}}, .style = Style::Dark});
  MakeLabel(card.object(), {.name = "ReplayMissingText",
                            .rect = {.anchor = Anchor::Top, .position = {0, 40}, .size = {820, 160}},
                            .text = "NO REPLAY TO PLAY: THE FILE IS MISSING OR DAMAGED",
                            .fontSize = 44});
  MakeButton(card.object(), {.name = "ReplayMissingMenuButton",
                             .rect = {.anchor = Anchor::Bottom, .position = {0, -40}, .size = {360, 110}},
                             .style = Style::Primary,
                             .label = "MENU",
                             .onClick = toMenu});
  canvas.object().SetActive(false);
  return canvas.object();
}

void Theatre(platform::Scene& scene) {
  platform::Engine& engine = scene.engine();
  std::optional<replay::Replay> replay = TakeRequest(engine);
  // May be null; the replay stage then falls back to its own camera defaults.
  platform::SceneObject* eye = scene.Find("MainCamera");
  const auto toMenu = [&engine] { engine.scenes().LoadScene(state::kMainMenuScene); };
  replay::ReplayScreen& screen = AddReplayStage(
      scene,
      {.mainCamera = eye != nullptr ? eye->GetComponent<platform::render::Camera>() : nullptr, .onExit = toMenu});
  const platform::Ref<platform::SceneObject> notice(MissingNotice(scene, toMenu));
  // Opened once the scene runs (the replay car needs its physics world).
  const platform::Ref<replay::ReplayScreen> screenRef(screen);
  // The lambda is mutable because it moves the replay out of its capture, so it can serve only one
  // call. An absent screen, an empty replay or a failed Open all leave playing false and bring up
  // the notice.
  screen.Invoke(
      [screenRef, notice, replay = std::move(replay)]() mutable {
        const bool playing = screenRef && replay && screenRef->Open(std::move(*replay));
        if (!playing && notice) notice->SetActive(true);
      },
      0.0);
}

}  // namespace

void BuildReplayTheatre(platform::SceneStages& stages, std::shared_ptr<city::CitySlot> slot) {
  // The slot is captured by value, which keeps it alive until the stage runs, and city() is asked
  // for only then.
  stages.Add([slot](platform::Scene& scene) { parkingcity::Environment(scene, slot->city()); });
  city::AddCityStages(stages, slot);
  stages.Add(Theatre);
}

}  // namespace content
