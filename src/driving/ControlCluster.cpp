/*
 * Scales a box of controls down to the room its canvas offers, measured afresh at the start and in
 * every LateUpdate.
 */
#include "driving/ControlCluster.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace driving {

float ControlCluster::ScaleFor(glm::vec2 units) const {
  if (box.x <= 0.0f || box.y <= 0.0f || units.x <= 0.0f || units.y <= 0.0f) return 1.0f;
  const float wide = units.x * maxWidthShare / box.x;
  const float tall = (units.y - topReserve) / box.y;
  // On an 800 by 1000 canvas the defaults give 400/600 and 800/600, so 0.67 wins; the floor keeps
  // the scale positive when topReserve exceeds the height.
  return std::clamp(std::min(wide, tall), 0.1f, 1.0f);
}

void ControlCluster::Fit() {
  const platform::ui::Canvas* canvas = nullptr;
  for (const platform::Transform* t = transform().parent(); t != nullptr && canvas == nullptr; t = t->parent())
    canvas = t->object().GetComponent<platform::ui::Canvas>();
  if (canvas == nullptr) return;
  const platform::ui::UiLayout root = canvas->RootLayout(glm::vec2(engine().screenSize()), engine().safeArea());
  if (root.scale.x <= 0.0f || root.scale.y <= 0.0f) return;
  const float s = ScaleFor(root.rect.size / root.scale);
  // The transform is compared too, so a scale changed elsewhere is put back.
  if (s == scale_ && transform().localScale().x == s) return;
  scale_ = s;
  transform().SetLocalScale({s, s, 1.0f});
}

}  // namespace driving
