#pragma once
// MinimapFrame: on the minimap camera, what the scene needs round the map's behaviours. The camera
// draws into the small texture the HUD's corner map shows, and into the large one of the pause
// screen's map while the pause has freed the map for panning and zooming (PanAndZoom's
// allowedToMovePZ), so each is drawn at the size it is seen; meanwhile the camera stops following the
// car, or the follow would undo every pan. It hands the follow the car's orientation marker once the
// car is there, and keeps the map's marks readable at every zoom. And the map's gestures stay off until a pause frees
// them: while driving, two fingers on the wheel and a pedal are not a pinch. Depends on render (Camera, RenderTexture),
// PanAndZoom and CameraFollowPlayer.

#include "driving/CameraFollowPlayer.h"
#include "driving/PanAndZoom.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"

namespace driving {

class MinimapFrame : public platform::Behaviour {
 public:
  platform::Ref<platform::render::Camera> camera;
  platform::Ref<PanAndZoom> panAndZoom;
  platform::Ref<CameraFollowPlayer> follow;
  platform::render::RenderTextureRef cornerTexture;
  platform::render::RenderTextureRef pauseTexture;
  // What marks the car and the bay on the map: grown as the map zooms out past `iconSize`, so they
  // stay as large on the screen.
  platform::Ref<platform::SceneObject> carIcon;
  platform::Ref<platform::SceneObject> bayMarker;
  float iconSize = 80.0f;

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace driving
