#pragma once
// PanZoom: on the minimap, holds the minimap camera inside the map rectangle at the minimap's height,
// when it starts and every frame. Depends on core, render (Camera) and MinimapArea.

#include <glm/vec3.hpp>

#include "driving/MinimapArea.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace driving {

class PanZoom : public platform::Behaviour {
 public:
  platform::Ref<platform::render::Camera> minimapCamera;
  bool allowedToMove = false;  // cleared when it starts
  glm::vec3 touchStart{0.0f};
  float zoomOutMin = 100.0f;
  float zoomOutMax = 1000.0f;
  bool multiTouch = false;
  MinimapArea area;

 protected:
  void Start() override;
  void Update() override { Hold(); }

 private:
  void Hold();
};

}  // namespace driving
