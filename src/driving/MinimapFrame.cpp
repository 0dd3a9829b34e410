#include "driving/MinimapFrame.h"

namespace driving {

void MinimapFrame::LateUpdate() {
  if (!camera) return;
  const bool paused = panAndZoom && panAndZoom->allowedToMovePZ;
  camera->targetTexture = paused && pauseTexture ? pauseTexture : cornerTexture;
}

}  // namespace driving
