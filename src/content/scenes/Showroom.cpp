#include "content/scenes/Showroom.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "content/cars/CarModels.h"
#include "driving/Mobilemaxcamera.h"
#include "garage/CarSelector.h"
#include "garage/DataHandler.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpotLight.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/CarCatalogue.h"
#include "state/ContentNames.h"

namespace content {

namespace {

using platform::Ref;
using platform::Scene;
using platform::SceneObject;
using platform::render::MeshBuilder;
using platform::render::MeshRenderer;

// The point the viewer camera circles: the middle of a car standing on the turntable.
constexpr glm::vec3 kCarCentreWS{0.0f, 0.75f, 0.0f};
constexpr float kTurntableTop = 0.12f;  // metres; the cars stand on it
constexpr float kTurnDegreesPerSecond = 6.0f;

}  // namespace

// Builds the models into their slots under the turntable: the one the showroom shows at once (in the
// frame it is shown, before drawing), the others one a frame, so opening the scene builds one car.
class ShowroomModels : public platform::Behaviour {
 public:
  std::array<Ref<SceneObject>, state::kCarCount> slots;
  // Told of each model as it is built, in the frame it is built.
  std::vector<ShowroomModelBuilt> onModelBuilt;

 protected:
  void Update() override {
    for (int i = 0; i < state::kCarCount; ++i)
      if (slots[Index(i)] && slots[Index(i)]->activeSelf() && !built_[Index(i)]) Build(i);
    for (int i = 0; i < state::kCarCount; ++i)
      if (!built_[Index(i)]) {
        Build(i);
        break;
      }
    // The turntable turns slowly, in unscaled time so a paused game still shows the car turning.
    transform().SetEulerAngles({0.0f, angle_ += kTurnDegreesPerSecond * time().unscaledDeltaTime(), 0.0f});
  }

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  void Build(int i) {
    built_[Index(i)] = true;
    SceneObject* slot = slots[Index(i)].get();
    platform::PrefabRef model = cars::CarModel(i + 1);
    if (slot == nullptr || model == nullptr) {
      log().Error("content", "the showroom has no model of car {}", i + 1);
      return;
    }
    SceneObject& root = scene().Instantiate(*model);
    root.transform().SetParent(&slot->transform(), false);
    for (const ShowroomModelBuilt& listener : onModelBuilt) listener(i + 1, root);
  }
  std::array<bool, state::kCarCount> built_{};
  float angle_ = 0.0f;
};

namespace {

// Mouse for the viewer camera on a desktop: a left drag that starts off the controls circles it, the
// wheel zooms (a finger pinch does the same through the camera itself).
class ShowroomMouse : public platform::Behaviour {
 public:
  Ref<driving::Mobilemaxcamera> camera;

 protected:
  void Update() override {
    const auto* input = platform::input::InputSystem::Of(engine());
    if (input == nullptr || !camera || input->touchCount() > 0) return;
    const auto* ui = platform::ui::UiSystem::Of(engine());
    if (input->GetMouseButtonDown(platform::input::MouseButton::Left))
      dragging_ = ui == nullptr || !ui->IsPointerOverControl(input->mousePosition());
    if (!input->GetMouseButton(platform::input::MouseButton::Left)) dragging_ = false;
    if (dragging_) {
      const glm::vec2 d = input->mouseDelta();
      camera->xDeg += d.x * camera->xSpeed * 0.04f;
      camera->yDeg = driving::TouchOrbitCamera::ClampAngle(camera->yDeg + d.y * camera->ySpeed * 0.04f,
                                                           static_cast<float>(camera->yMinLimit),
                                                           static_cast<float>(camera->yMaxLimit));
    }
    if (const float notches = input->wheel().y; notches != 0.0f)
      camera->desiredDistance *= std::pow(0.9f, notches);  // away from the user brings it closer
  }

 private:
  bool dragging_ = false;
};

// Keeps the name and figure labels on the car the showroom shows.
class ShownCarLabels : public platform::Behaviour {
 public:
  Ref<garage::CarSelector> showroom;
  ShowroomLabels labels;

 protected:
  void Update() override {
    if (!showroom || showroom->carSelected == shown_) return;
    const state::CarEntry* car = state::FindCar(showroom->carSelected);
    if (car == nullptr) return;  // stepped past an end for a frame: the model shown stays
    shown_ = car->index;
    Set(labels.name, car->modelName);
    Set(labels.fuel, car->fuelText);
    Set(labels.power, car->powerText);
    Set(labels.torque, car->torqueText);
    Set(labels.year, car->yearText);
  }

 private:
  static void Set(const Ref<platform::ui::Text>& label, std::string_view text) {
    if (label) label->text = std::string(text);
  }
  int shown_ = 0;
};

std::shared_ptr<platform::render::Material> Paint(glm::vec3 colour, float specular, float shininess) {
  return platform::render::NewMaterial(glm::vec4(colour, 1.0f), specular, shininess);
}

SceneObject& Solid(Scene& scene, const char* name, platform::render::MeshRef mesh,
                   std::shared_ptr<platform::render::Material> material, glm::vec3 positionWS) {
  SceneObject& o = scene.CreateObject(name);
  o.transform().SetPosition(positionWS);
  o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

// The studio: a dark glossy floor, a curved backdrop around it (lit from inside, casting nothing),
// the turntable, a soft key light and two coloured spots from the front corners.
SceneObject& Studio(Scene& scene) {
  auto& settings = scene.CreateObject("RenderSettings").AddComponent<platform::render::RenderSettings>();
  settings.fog = false;
  settings.skyTopColor = {0.05f, 0.06f, 0.08f};
  settings.skyHorizonColor = {0.16f, 0.17f, 0.20f};
  settings.ambientSkyColor = {0.50f, 0.52f, 0.58f};
  settings.ambientGroundColor = {0.20f, 0.20f, 0.23f};
  settings.shadowDistance = 25.0f;

  SceneObject& key = scene.CreateObject("KeyLight");
  key.transform().SetEulerAngles({62.0f, 150.0f, 0.0f});
  auto& keyLight = key.AddComponent<platform::render::Light>();
  keyLight.intensity = 0.9f;
  keyLight.shadowStrength = 0.45f;  // a soft contact shadow, not a hard black one

  const glm::vec3 fills[2][2] = {{{6.5f, 5.5f, 6.5f}, {0.75f, 0.85f, 1.0f}},
                                 {{-6.5f, 5.0f, 5.5f}, {1.0f, 0.88f, 0.75f}}};
  for (const auto& [at, colour] : fills) {
    SceneObject& spot = scene.CreateObject("FillLight");
    spot.transform().SetPosition(at);
    spot.transform().SetRotation(glm::quatLookAtLH(glm::normalize(kCarCentreWS - at), glm::vec3(0, 1, 0)));
    auto& light = spot.AddComponent<platform::render::SpotLight>();
    light.color = colour;
    light.intensity = 0.8f;
    light.range = 20.0f;
    light.innerAngle = 20.0f;
    light.outerAngle = 40.0f;
  }

  Solid(scene, "StudioFloor", MeshBuilder::Plane({40.0f, 40.0f}), Paint({0.07f, 0.075f, 0.09f}, 0.8f, 140.0f),
        {0.0f, 0.0f, 0.0f});
  auto backdropPaint = Paint({0.22f, 0.23f, 0.27f}, 0.0f, 8.0f);
  backdropPaint->doubleSided = true;
  SceneObject& backdrop =
      Solid(scene, "StudioBackdrop", MeshBuilder::Cylinder(15.0f, 12.0f, 64), backdropPaint, {0.0f, 5.95f, 0.0f});
  backdrop.GetComponent<MeshRenderer>()->castShadows = false;

  SceneObject& turntable = Solid(scene, "Turntable", MeshBuilder::Cylinder(3.4f, kTurntableTop, 64),
                                 Paint({0.13f, 0.14f, 0.16f}, 0.9f, 160.0f), {0.0f, kTurntableTop * 0.5f, 0.0f});
  turntable.GetComponent<MeshRenderer>()->castShadows = false;
  Solid(scene, "TurntableRim", MeshBuilder::Cylinder(3.5f, kTurntableTop * 0.6f, 64),
        Paint({0.55f, 0.42f, 0.16f}, 0.6f, 60.0f), {0.0f, kTurntableTop * 0.3f, 0.0f})
      .GetComponent<MeshRenderer>()
      ->castShadows = false;
  // What turns: the cars stand on it at the table's top.
  SceneObject& deck = scene.CreateObject("TurntableDeck");
  deck.transform().SetPosition({0.0f, kTurntableTop, 0.0f});
  return deck;
}

void ViewerCamera(Scene& scene) {
  SceneObject& target = scene.CreateObject("ShowroomCameraTarget");
  target.transform().SetPosition(kCarCentreWS);
  SceneObject& eye = scene.CreateObject(std::string(state::kMainCameraName));
  // Three quarters from the front right, a little above the roof line.
  eye.transform().SetEulerAngles({11.0f, 218.0f, 0.0f});
  eye.transform().SetPosition(kCarCentreWS - eye.transform().forward() * 9.6f);
  auto& camera = eye.AddComponent<platform::render::Camera>();
  camera.fieldOfView = 40.0f;
  camera.farClip = 80.0f;
  auto& viewer = eye.AddComponent<driving::Mobilemaxcamera>();
  viewer.target = target;
  viewer.minDistance = 4.5f;
  viewer.maxDistance = 12.0f;
  viewer.yMinLimit = 2;
  viewer.yMaxLimit = 60;
  scene.CreateObject("ShowroomMouse").AddComponent<ShowroomMouse>().camera = viewer;
}

}  // namespace

Showroom BuildShowroom(Scene& scene) {
  SceneObject& deck = Studio(scene);
  ViewerCamera(scene);

  // The data holder first: it reads the chosen car when it is created, before the showroom starts.
  auto& data = scene.CreateObject(std::string(state::kDataHandlerName)).AddComponent<garage::DataHandler>();
  SceneObject& showroomObject = scene.CreateObject(std::string(state::kCarSelectorName));
  auto& showroom = showroomObject.AddComponent<garage::CarSelector>();
  auto& models = deck.AddComponent<ShowroomModels>();
  for (const state::CarEntry& car : state::AllCars()) {
    SceneObject& slot = scene.CreateObject(std::string(car.showroomField), &deck);
    slot.SetActive(false);  // the showroom shows one when it starts
    const auto i = static_cast<std::size_t>(car.index - 1);
    showroom.models[i] = slot;
    models.slots[i] = slot;
  }
  showroom.dataHandler = data.object();
  data.carSelectorObj = showroomObject;
  return {&showroom, &data, &models};
}

void OnShowroomModelBuilt(const Showroom& showroom, ShowroomModelBuilt listener) {
  if (showroom.models != nullptr) showroom.models->onModelBuilt.push_back(std::move(listener));
}

void FollowShownCar(garage::CarSelector& showroom, const ShowroomLabels& labels) {
  auto& follow = showroom.object().AddComponent<ShownCarLabels>();
  follow.showroom = showroom;
  follow.labels = labels;
}

}  // namespace content
