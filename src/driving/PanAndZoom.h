#pragma once
// PanAndZoom: on the orthographic minimap camera. The pause panel switches it on so the player can
// look around the map while the game is paused, and off again on continue. The flags are what the
// pause flow sets; the gestures that read them belong to the minimap. Depends on core.

#include "platform/core/Behaviour.h"

namespace driving {

class PanAndZoom : public platform::Behaviour {
 public:
  bool allowedToMovePZ = false;
  bool controlCamera = false;
  bool cameraControlEnabled = false;
  bool EnablePan = false;
};

}  // namespace driving
