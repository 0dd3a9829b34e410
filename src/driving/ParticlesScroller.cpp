/*
 * Places the object from its start position and the total game time, so no error builds up from
 * frame to frame.
 */
#include "driving/ParticlesScroller.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace driving {

void ParticlesScroller::Start() {
  if (const auto* rt = object().GetComponent<platform::ui::RectTransform>())
    startPos = {rt->anchoredPosition.x, -rt->anchoredPosition.y};  // layout y points down
  else
    startPos = {transform().position().x, transform().position().y};
}

void ParticlesScroller::Update() {
  const float travelled = static_cast<float>(time().time()) * scrollSpeed;
  // Flooring keeps r from going negative: after 10 s at -5, travelled is -50, the floor is -1 and
  // r is 100.
  const float r = travelled - std::floor(travelled / kSpan) * kSpan;
  const glm::vec2 at = startPos + glm::vec2(0.0f, r);
  if (auto* rt = object().GetComponent<platform::ui::RectTransform>()) {
    rt->anchoredPosition = {at.x, -at.y};
  } else {
    const glm::vec3 p = transform().position();
    transform().SetPosition({at.x, at.y, p.z});
  }
}

}  // namespace driving
