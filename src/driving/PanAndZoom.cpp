/*
 * Turns touches, or the mouse where it is allowed, into shared begin, move, end, tap, swipe and
 * pinch steps and raises them to listeners. Swipe and Pinch also change the camera, but just while
 * controlCamera and cameraControlEnabled are both set. Start clears cameraControlEnabled, and
 * EndTouch or Release sets it, so a contact already down at the start can't move the map.
 * LateUpdate then holds the camera inside the area while allowedToMovePZ is set.
 */
#include "driving/PanAndZoom.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"
#include "state/ContentNames.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace driving {

namespace {
#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
constexpr bool kPhone = true;
#else
constexpr bool kPhone = false;
#endif

template <class List, class... Args>
void Raise(const List& listeners, Args... args) {
  for (const auto& listener : listeners)
    if (listener) listener(args...);
}

constexpr float kMinOrthographicSize = 0.1f;
constexpr float kMinFieldOfView = 0.1f;
constexpr float kMaxFieldOfView = 179.9f;
}  // namespace

using platform::input::InputSystem;
using platform::input::MouseButton;
using platform::input::Touch;
using platform::input::TouchPhase;
using platform::render::Camera;

void PanAndZoom::SelectScript() {
  EnablePan = true;
  LogInfo("SelectScript is working ? true");
}

void PanAndZoom::DeselectScript() {
  EnablePan = false;
  LogInfo("DeselectScript is working ? false");
}

void PanAndZoom::Start() {
  EnablePan = true;
  cameraControlEnabled = false;
  canUseMouse = !kPhone;
}

void PanAndZoom::Update() {
  if (!EnablePan) return;
  const InputSystem* input = InputSystem::Of(engine());
  if (input == nullptr) return;
  if (useMouse && canUseMouse)
    HandleMouse(*input);
  else
    HandleTouches(*input);
  if (const float zoom = input->ActionValue(platform::input::Action::MapZoom); zoom != 0.0f) {
    // Keys act as wheel notches: a value of 1 held for half a second adds half of
    // zoomKeyNotchesPerSecond. Unscaled time keeps this working in a pause.
    const float notches = zoom * zoomKeyNotchesPerSecond * time().unscaledDeltaTime();
    Pinch(glm::vec2(engine().screenSize()) * 0.5f, 1.0f, std::pow(mouseScrollSpeed, notches));
  }
}

void PanAndZoom::LateUpdate() {
  if (!allowedToMovePZ) return;
  if (Camera* camera = Cam()) camera->transform().SetPosition(area.Clamp(camera->transform().position()));
}

void PanAndZoom::HandleTouches(const InputSystem& input) {
  const int count = input.touchCount();
  if (count == 1) {
    const Touch& touch = input.GetTouch(0);
    switch (touch.phase) {
      case TouchPhase::Began:
        // A press over a control never reaches BeginTouch, so it doesn't set isTouching, which
        // MoveTouch needs to swipe and EndTouch needs to tap.
        if (ignoreUI || !OverUi(touch.position)) BeginTouch(touch.position);
        break;
      case TouchPhase::Moved: MoveTouch(touch.position, touch.deltaPosition); break;
      case TouchPhase::Ended: EndTouch(touch.position); break;
      case TouchPhase::Stationary:
      case TouchPhase::Cancelled: break;
    }
  } else if (count == 2) {
    const Touch& a = input.GetTouch(0);
    const Touch& b = input.GetTouch(1);
    if (a.phase == TouchPhase::Ended || b.phase == TouchPhase::Ended) return;
    // Marks the contact as live, so Release reports its end when both fingers lift together, and a
    // finger left behind can go on swiping.
    isTouching = true;
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = glm::distance(a.position, b.position);
    if (before != now) Pinch((a.position + b.position) * 0.5f, before, now);
  } else {
    Release();
  }
}

void PanAndZoom::HandleMouse(const InputSystem& input) {
  const glm::vec2 at = input.mousePosition();
  const bool down = input.GetMouseButtonDown(MouseButton::Left);
  const bool held = input.GetMouseButton(MouseButton::Left);
  const bool up = input.GetMouseButtonUp(MouseButton::Left);
  if (down && (ignoreUI || !OverUi(at))) BeginTouch(at);
  // The press frame is left out, so movement made before the button went down doesn't drag the
  // map.
  if (held && !down && input.mouseDelta() != glm::vec2(0.0f)) MoveTouch(at, input.mouseDelta());
  if (up) EndTouch(at);
  if (!down && !held && !up) Release();
  // A notch forward zooms in by mouseScrollSpeed, one back zooms out by as much.
  if (const float notches = input.wheel().y; notches != 0.0f) Pinch(at, 1.0f, std::pow(mouseScrollSpeed, notches));
}

void PanAndZoom::BeginTouch(glm::vec2 at) {
  touch0StartPosition = at;
  touch0StartTime = static_cast<float>(time().unscaledTime());
  touch0LastPosition = at;
  isTouching = true;
  Raise(onStartTouch, at);
}

void PanAndZoom::MoveTouch(glm::vec2 at, glm::vec2 movement) {
  touch0LastPosition = at;
  if (movement != glm::vec2(0.0f) && isTouching) Swipe(movement);
}

void PanAndZoom::EndTouch(glm::vec2 at) {
  const float held = static_cast<float>(time().unscaledTime()) - touch0StartTime;
  // A tap must be short, end near its start and have begun as a touch. onEndTouch follows whether
  // or not it was a tap.
  if (held <= maxDurationForTap && glm::distance(at, touch0StartPosition) <= maxDistanceForTap && isTouching &&
      (ignoreUI || !OverUi(at)))
    Raise(onTap, at);
  Raise(onEndTouch, at);
  isTouching = false;
  cameraControlEnabled = true;
}

void PanAndZoom::Release() {
  if (isTouching) {
    // No single contact is left to ask for a position, so the last one recorded is reported.
    Raise(onEndTouch, touch0LastPosition);
    isTouching = false;
  }
  cameraControlEnabled = true;
}

void PanAndZoom::Swipe(glm::vec2 movement) {
  Raise(onSwipe, movement);
  if (!controlCamera || !cameraControlEnabled) return;
  Camera* camera = Cam();
  // A perspective view has no one scale from pixels to the world; only a map (orthographic) is dragged.
  if (camera == nullptr || camera->projection != Camera::Projection::Orthographic) return;
  // The drag is scaled by the height the camera draws at. With orthographicSize 100 and 500
  // pixels, one pixel is 0.4 metres, so a finger moving 10 pixels right shifts the camera 4 metres
  // left.
  const float heightPx = camera->targetTexture ? static_cast<float>(camera->targetTexture->height)
                                               : static_cast<float>(engine().screenSize().y) * camera->viewportRect.w;
  if (heightPx <= 0.0f) return;
  // The world under the finger's movement (screen y points down), and the camera the other way, so
  // the map follows the finger.
  const float metresPerPixel = 2.0f * camera->orthographicSize / heightPx;
  platform::Transform& t = camera->transform();
  const glm::vec3 moved = (t.right() * movement.x - t.up() * movement.y) * metresPerPixel;
  t.SetPosition(t.position() - moved);
}

void PanAndZoom::Pinch(glm::vec2 centre, float oldDistance, float newDistance) {
  // Listeners hear the pinch even when the camera is not to be changed.
  Raise(onPinch, centre, oldDistance, newDistance);
  if (!controlCamera || !cameraControlEnabled) return;
  Camera* camera = Cam();
  if (camera == nullptr) return;
  // Fingers spreading from 100 to 200 give 0.5, so a size of 80 becomes 40 and the map zooms in.
  const float ratio = oldDistance / newDistance;
  if (camera->projection == Camera::Projection::Orthographic) {
    const float size = std::max(kMinOrthographicSize, camera->orthographicSize * ratio);
    // The lower limit is applied last, so zoomOutMin wins if the two limits are ever set the wrong
    // way round.
    camera->orthographicSize = std::max(std::min(size, zoomOutMax), zoomOutMin);
  } else {
    camera->fieldOfView = std::clamp(camera->fieldOfView * ratio, kMinFieldOfView, kMaxFieldOfView);
  }
}

bool PanAndZoom::OverUi(glm::vec2 at) const {
  const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(engine());
  // Without a UI system nothing counts as covered, so touches go to the map.
  return ui != nullptr && ui->IsPointerOverControl(at);
}

Camera* PanAndZoom::Cam() const {
  // The assigned camera comes first; otherwise the main camera is looked up by name on each call,
  // and callers must handle null.
  if (cam) return cam.get();
  platform::SceneObject* main = Find(state::kMainCameraName);
  return main != nullptr ? main->GetComponent<Camera>() : nullptr;
}

}  // namespace driving
