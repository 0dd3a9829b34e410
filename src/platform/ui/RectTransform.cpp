// RectTransform placement: anchors, pivot, size and local scale, resolved from the root canvas down.
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

UiLayout RectTransform::Place(const UiLayout& parent) const {
  // Work in the parent's layout units, then map to screen pixels.
  const glm::vec2 parentSize = parent.rect.size / parent.scale;
  const glm::vec2 boxMin = parentSize * anchorMin;
  const glm::vec2 boxMax = parentSize * anchorMax;
  const glm::vec2 size = (boxMax - boxMin) + sizeDelta;
  const glm::vec2 pivotPoint = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
  const glm::vec3 ls = transform().localScale();
  const glm::vec2 local{ls.x, ls.y};
  const glm::vec2 minLocal = pivotPoint - size * pivot * local;

  UiLayout out;
  out.rect.min = parent.rect.min + minLocal * parent.scale;
  out.rect.size = size * local * parent.scale;
  // A negative size (a sizeDelta that eats the whole parent) collapses to nothing rather than flipping.
  if (out.rect.size.x < 0) out.rect.size.x = 0;
  if (out.rect.size.y < 0) out.rect.size.y = 0;
  out.scale = parent.scale * local;
  return out;
}

UiLayout RectTransform::Resolve(const SceneObject& object, glm::vec2 screen, glm::vec4 safeArea) {
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->isRootCanvas())
    return canvas->RootLayout(screen, safeArea);
  UiLayout base{{{0, 0}, screen}, glm::vec2(1.0f)};
  if (const Transform* parent = object.transform().parent()) base = Resolve(parent->object(), screen, safeArea);
  if (const auto* rt = object.GetComponent<RectTransform>()) return rt->Place(base);
  return base;
}

UiRect RectTransform::ScreenRectOf(const SceneObject& object) {
  Engine& engine = object.engine();
  return Resolve(object, glm::vec2(engine.screenSize()), engine.safeArea()).rect;
}

UiRect RectTransform::ScreenRect() const { return ScreenRectOf(object()); }

}  // namespace platform::ui
