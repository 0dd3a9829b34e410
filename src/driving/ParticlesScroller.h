#pragma once
// ParticlesScroller: a 2D decoration that scrolls endlessly: when it starts it takes its 2D position,
// and every frame it stands `r` above it, r = (game time x scrollSpeed) wrapped into [0, 150). With
// the default -5 it slides down 5 units a second through a 150-unit span, then jumps back to the top.
// On a UI object the position is its anchored position (layout units, up the screen), elsewhere its
// world x and y (z stays). Depends on core and ui (RectTransform).

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"

namespace driving {

class ParticlesScroller : public platform::Behaviour {
 public:
  static constexpr float kSpan = 150.0f;

  float scrollSpeed = -5.0f;  // units per second, up the screen
  glm::vec2 startPos{0.0f};   // y up

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace driving
