#include "driving/MinimapFrame.h"

#include "platform/core/SceneObject.h"
#include "state/ContentNames.h"

namespace driving {

void MinimapFrame::Start() {
  if (panAndZoom) panAndZoom->EnablePan = false;
  InvokeRepeating(
      [this] {
        if (follow && !follow->cubeForOrientation) follow->cubeForOrientation = Find(state::kIconOrientationName);
      },
      0.0, 0.5);
}

void MinimapFrame::LateUpdate() {
  const bool paused = panAndZoom && panAndZoom->allowedToMovePZ;
  if (follow) follow->SetEnabled(!paused);
  if (camera) camera->targetTexture = paused && pauseTexture ? pauseTexture : cornerTexture;
}

}  // namespace driving
