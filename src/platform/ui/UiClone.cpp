// Copies of UI objects and their RectTransform, Image and Text components.
#include "platform/ui/UiClone.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::ui {

namespace {

// Copies a UI subtree by recursion: each object's tag, layer and local transform first, then the
// components it knows, then its children in their order. Components it does not know are counted
// rather than copied, and the counts add up through the recursion so that the outermost call can
// log a single warning.
void CopyGraphic(const Graphic& from, Graphic& to) {
  to.color = from.color;
  to.raycastTarget = from.raycastTarget;
  to.SetEnabled(from.enabled());
}

// Returns how many components were left out.
int CopyInto(const SceneObject& source, SceneObject& copy) {
  int leftOut = 0;
  copy.SetTag(source.tag());
  copy.SetLayer(source.layer());
  Transform& t = copy.transform();
  t.SetLocalPosition(source.transform().localPosition());
  t.SetLocalRotation(source.transform().localRotation());
  t.SetLocalScale(source.transform().localScale());
  for (const auto& component : source.components()) {
    // The casts also match derived classes, so a component derived from one of the three is copied
    // as its plain base and is not counted as left out.
    if (const auto* rt = dynamic_cast<const RectTransform*>(component.get())) {
      auto& c = copy.AddComponent<RectTransform>();
      c.anchorMin = rt->anchorMin;
      c.anchorMax = rt->anchorMax;
      c.pivot = rt->pivot;
      c.anchoredPosition = rt->anchoredPosition;
      c.sizeDelta = rt->sizeDelta;
    } else if (const auto* image = dynamic_cast<const Image*>(component.get())) {
      auto& c = copy.AddComponent<Image>();
      CopyGraphic(*image, c);
      c.sprite = image->sprite;
      c.renderTexture = image->renderTexture;
      c.fillMethod = image->fillMethod;
      c.fillAmount = image->fillAmount;
      c.fillReverse = image->fillReverse;
      c.cornerRadius = image->cornerRadius;
      c.preserveAspect = image->preserveAspect;
      c.clipChildren = image->clipChildren;
    } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
      auto& c = copy.AddComponent<Text>();
      CopyGraphic(*text, c);
      c.text = text->text;
      c.fontSize = text->fontSize;
      c.alignment = text->alignment;
      c.verticalAlignment = text->verticalAlignment;
      c.wrap = text->wrap;
      c.bold = text->bold;
      c.lineSpacing = text->lineSpacing;
      c.spriteSet = text->spriteSet;
    } else {
      // An object holding a RectTransform, an Image and a Toggle adds one here.
      ++leftOut;
    }
  }
  for (const Transform* child : source.transform().children()) {
    const SceneObject& from = child->object();
    // Children are created in the source's order, which is also the order the UI draws them in.
    SceneObject& to = copy.scene().CreateObject(from.name(), &copy);
    leftOut += CopyInto(from, to);
    to.SetActive(from.activeSelf());
  }
  return leftOut;
}

}  // namespace

// The parent must lie outside the source's subtree, since the copy joins the hierarchy before the
// source's children are walked.
SceneObject& CloneUiObject(const SceneObject& source, SceneObject& parent) {
  SceneObject& copy = parent.scene().CreateObject(source.name(), &parent);
  const int leftOut = CopyInto(source, copy);
  // The active flag is set last, once the components and children are in place, as for each child
  // in CopyInto.
  copy.SetActive(source.activeSelf());
  if (leftOut > 0)
    parent.engine().log().Warn("ui", "copy of '{}': {} component(s) other than RectTransform, Image and Text left out",
                               source.name(), leftOut);
  return copy;
}

}  // namespace platform::ui
