#pragma once
// MinimapFrame: on the minimap camera. The camera draws into the small texture the HUD's corner map
// shows, and into the large one of the pause screen's map while the pause has freed the map for
// panning and zooming (PanAndZoom's allowedToMovePZ), so each is drawn at the size it is seen.
// Depends on render (Camera, RenderTexture) and PanAndZoom.

#include "driving/PanAndZoom.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"

namespace driving {

class MinimapFrame : public platform::Behaviour {
 public:
  platform::Ref<platform::render::Camera> camera;
  platform::Ref<PanAndZoom> panAndZoom;
  platform::render::RenderTextureRef cornerTexture;
  platform::render::RenderTextureRef pauseTexture;

 protected:
  void LateUpdate() override;
};

}  // namespace driving
