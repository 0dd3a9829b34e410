#pragma once
// BoundariesOrthographic: keeps a sprite seen by an orthographic camera inside the screen. When it
// starts it takes the world point of the screen's top-right corner (`screenBounds`, so a camera
// looking from the origin gives the half-size of the view) and the half-extents of its sprite (a
// Billboard's size, else its mesh's bounds); after each frame's updates its x and y are held so the
// whole sprite stays in view, z as it is. Depends on core and render (Camera, Billboard, MeshRenderer).

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace driving {

class BoundariesOrthographic : public platform::Behaviour {
 public:
  platform::Ref<platform::render::Camera> MainCamera;
  glm::vec2 screenBounds{0.0f};  // world metres
  float objectWidth = 0.0f;      // half-extents of the sprite, metres
  float objectHeight = 0.0f;

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace driving
