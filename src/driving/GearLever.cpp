// GearLever: the lever's position onto the CarController's gearbox, the marks and the back-up view.

#include "driving/GearLever.h"

#include <cmath>
#include <utility>

#include "platform/core/TimedSequence.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarController.h"
#include "state/ContentNames.h"

namespace driving {

namespace {

constexpr const char* kLog = "driving";

void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// The render texture of the first image in `object`'s tree that shows one (the picture in its frame).
platform::render::RenderTextureRef PictureTextureIn(const platform::SceneObject& object) {
  if (const auto* image = object.GetComponent<platform::ui::Image>(); image != nullptr && image->renderTexture)
    return image->renderTexture;
  for (const platform::Transform* child : object.transform().children())
    if (auto texture = PictureTextureIn(child->object())) return texture;
  return nullptr;
}

}  // namespace

std::int32_t GearLever::PositionOf(float leverValue) { return static_cast<std::int32_t>(std::ceil(2.0f * leverValue)); }

void GearLever::Awake() { Show(backUpCameraImage, false); }

void GearLever::Start() {
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCameraDelaySeconds).Then([this] { FindBackUpCamera(); }));
  if (_buttonType != DashboardButtonType::Gear) return;
  auto* bar = object().GetComponent<platform::ui::Scrollbar>();
  if (bar == nullptr) {
    log().Info(kLog, "GearLever: '{}' has no scroll bar; the lever changes no gear", object().name());
    return;
  }
  gearSlider = *bar;
  const platform::Ref<GearLever> self(*this);
  bar->onValueChanged.Add([self] {
    if (self) self->ChangeGear();
  });
}

void GearLever::FindBackUpCamera() {
  platform::SceneObject* found = Find(state::kBackUpCameraName);
  if (found == nullptr) {
    log().Info(kLog, "GearLever: no '{}' object; Reverse shows no back-up view", state::kBackUpCameraName);
    return;
  }
  backupCameraObj = *found;
  // The camera draws into the image's texture, never onto the screen.
  auto* camera = found->GetComponent<platform::render::Camera>();
  if (camera != nullptr && backUpCameraImage)
    if (auto texture = PictureTextureIn(*backUpCameraImage)) camera->targetTexture = std::move(texture);
  // Reverse chosen before the camera was found: it joins the image now.
  if (backUpCameraImage && backUpCameraImage->activeSelf()) ShowBackUpView(true);
}

void GearLever::ShowBackUpView(bool shown) {
  Show(backUpCameraImage, shown);
  if (!backupCameraObj) return;
  auto* camera = backupCameraObj->GetComponent<platform::render::Camera>();
  // A camera without a texture would draw over the whole screen: it stays off.
  const bool draws = shown && camera != nullptr && camera->targetTexture;
  if (camera != nullptr && camera->enabled() != draws) camera->SetEnabled(draws);
  Show(backupCameraObj, shown);
}

platform::vehicle::CarController* GearLever::PlayerController() {
  // The car is looked up once and kept; only a car gone or hidden is looked for again, so the lever
  // following the gearbox does not scan the scene every frame while the car drives.
  if (!player_ || !player_->object().activeInHierarchy()) {
    player_ = {};
    platform::SceneObject* player = FindWithTag(state::kPlayerCarTag);
    auto* controller = player != nullptr ? player->GetComponent<platform::vehicle::CarController>() : nullptr;
    if (controller == nullptr) return nullptr;
    player_ = *controller;
  }
  return player_->object().activeInHierarchy() ? player_.get() : nullptr;
}

void GearLever::ChangeGear() {
  platform::vehicle::CarController* controller = PlayerController();
  if (controller == nullptr || !gearSlider) return;
  const std::int32_t d = PositionOf(gearSlider->value());
  if (d == gearDirection) return;
  gearDirection = d;
  controller->semiAutomaticGear = true;
  controller->neutralGear = d == kPark;
  if (d == kReverse) controller->GearChange(platform::vehicle::CarController::kReverseGear);
  if (d == kDrive) controller->GearChange(platform::vehicle::CarController::kFirstGear);
  ShowPosition(d);
}

void GearLever::ShowPosition(std::int32_t d) {
  ShowBackUpView(d == kReverse);
  Show(transmissionReverse, d == kReverse);
  Show(transmissionPark, d == kPark);
  Show(transmissionDrive, d == kDrive);
  Show(transmissionReverseDashboard, d == kReverse);
  Show(transmissionParkDashboard, d == kPark);
  Show(transmissionDriveDashboard, d == kDrive);
}

void GearLever::LateUpdate() {
  if (!followAutomaticGearbox || !gearSlider) return;
  platform::vehicle::CarController* controller = PlayerController();
  if (controller == nullptr || controller->semiAutomaticGear) return;
  const char letter = controller->gearLetter();
  const std::int32_t d = letter == 'R' ? kReverse : letter == 'D' ? kDrive : kPark;
  if (d == gearDirection && PositionOf(gearSlider->value()) == d) return;
  gearDirection = d;
  gearSlider->SetValueWithoutNotify(0.5f * static_cast<float>(d));
  ShowPosition(d);
}

}  // namespace driving
