#pragma once
// ControlCluster: a group of on-screen controls laid out in a box of fixed layout units (the
// one-handed driving controls, all in one bottom corner), shrunk as a whole where the screen has
// less room than the box needs: never wider than `maxWidthShare` of the canvas, nor taller than the
// canvas less `topReserve` (the HUD's top row). Never grown past its authored size. Runs before the
// frame's drawing, so what is drawn is what the next press hits. Depends on core and ui.

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"

namespace driving {

class ControlCluster : public platform::Behaviour {
 public:
  glm::vec2 box{600.0f, 600.0f};  // layout units at scale 1
  float maxWidthShare = 0.5f;
  float topReserve = 200.0f;

  float scale() const { return scale_; }
  // The scale for a canvas of `canvasUnits` layout units.
  float ScaleFor(glm::vec2 canvasUnits) const;

 protected:
  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
  float scale_ = 1.0f;
};

}  // namespace driving
