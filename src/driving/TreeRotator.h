#pragma once
// TreeRotator: turns a flat tree sprite to face the camera every frame: it looks along the line from
// the camera to itself, with the camera's up as its up. Depends on core and render (Camera).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace driving {

class TreeRotator : public platform::Behaviour {
 public:
  platform::Ref<platform::render::Camera> m_Camera;

 protected:
  void Update() override;
};

}  // namespace driving
