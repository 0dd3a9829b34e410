#pragma once
// PanAndZoom: on the orthographic minimap camera, the gestures that move and zoom the map: a finger
// (or the mouse's left button) drags it, two fingers (or the wheel, or the map-zoom keys and
// shoulder buttons) pinch its orthographic size within [zoomOutMin, zoomOutMax], a short touch is a
// tap; each gesture raises its event. Gestures are read every frame while `EnablePan` is on (the
// mouse where one is, else touches); touches that begin over the UI are not the map's unless
// `ignoreUI`. The pause panel switches the camera's movement on (`allowedToMovePZ`, `controlCamera`,
// `cameraControlEnabled`, `EnablePan`) and off again on continue; while `allowedToMovePZ` is on the
// camera is held inside the map rectangle at the minimap's height after every frame.
// Gestures run on real time, so they work while the game is paused. Depends on core, input, ui
// (what lies under a touch), render (Camera) and MinimapArea.

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

#include "driving/MinimapArea.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace platform::input {
class InputSystem;
}

namespace driving {

class PanAndZoom : public platform::Behaviour {
 public:
  using PointEvent = std::vector<std::function<void(glm::vec2 positionPx)>>;
  using PinchEvent = std::vector<std::function<void(glm::vec2 centrePx, float oldDistance, float newDistance)>>;

  bool allowedToMovePZ = false;
  PointEvent onStartTouch;
  PointEvent onEndTouch;
  PointEvent onTap;
  PointEvent onSwipe;  // the finger's movement this frame, pixels
  PinchEvent onPinch;
  float maxDistanceForTap = 40.0f;  // pixels from where the touch began
  float maxDurationForTap = 0.4f;   // seconds
  bool useMouse = true;
  float mouseScrollSpeed = 2.0f;                // zoom factor of one wheel notch
  bool controlCamera = true;                    // false: gestures only raise their events
  platform::Ref<platform::render::Camera> cam;  // the camera moved; the "MainCamera" one when unset
  bool ignoreUI = false;
  float zoomOutMin = 8.0f;  // orthographic size limits, metres
  float zoomOutMax = 18.0f;
  bool useBounds = false;                         // kept for the scenes; the gestures hold the camera by `area`
  bool EnablePan = false;                         // set when it starts
  float boundMinX = -150.0f, boundMaxX = 150.0f;  // kept for the scenes, as useBounds
  float boundMinY = -150.0f, boundMaxY = 150.0f;
  float boundMinZ = -150.0f, boundMaxZ = 150.0f;
  glm::vec2 touch0StartPosition{0.0f};
  glm::vec2 touch0LastPosition{0.0f};
  float touch0StartTime = 0.0f;       // real seconds
  bool cameraControlEnabled = false;  // cleared when it starts; every release sets it again
  bool canUseMouse = false;           // set when it starts: not on a phone
  bool isTouching = false;
  MinimapArea area;
  float zoomKeyNotchesPerSecond = 2.0f;  // the map-zoom action held fully, as wheel notches

  // Switch the gestures on / off, saying so in the log.
  void SelectScript();
  void DeselectScript();
  // The gesture under way stops moving the camera until the fingers lift.
  void CancelCamera() { cameraControlEnabled = false; }

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void HandleTouches(const platform::input::InputSystem& input);
  void HandleMouse(const platform::input::InputSystem& input);
  void BeginTouch(glm::vec2 at);
  void MoveTouch(glm::vec2 at, glm::vec2 movement);
  void EndTouch(glm::vec2 at);
  void Release();
  void Swipe(glm::vec2 movement);
  void Pinch(glm::vec2 centre, float oldDistance, float newDistance);
  bool OverUi(glm::vec2 at) const;
  platform::render::Camera* Cam() const;
};

}  // namespace driving
