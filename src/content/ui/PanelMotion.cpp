/*
 * Builds an opening and a closing clip once in Awake, then Open and Close play them by name. The
 * closing_ flag ties them together: Close sets it, Open clears it, and the closing clip's end
 * event hides the panel only while it is still set.
 */
#include "content/ui/PanelMotion.h"

#include "platform/anim/AnimationClip.h"
#include "platform/core/SceneObject.h"

namespace content::ui {

using platform::anim::AnimationClip;
using platform::anim::Interp;

// Reads cardName and shadeAlpha to build the clips, so both must be set before this runs.
void PanelMotion::Awake() {
  auto* animation = object().GetComponent<platform::anim::Animation>();
  if (animation == nullptr) animation = &object().AddComponent<platform::anim::Animation>();
  animation_ = *animation;
  const platform::Ref<PanelMotion> self(*this);
  animation->AddClip(AnimationClip(kOpenClip, kSeconds)
                         .Unscaled()
                         .Scale({{0.0f, {0.9f, 0.9f, 1.0f}}, {kSeconds, {1.0f, 1.0f, 1.0f}}}, Interp::Smooth, cardName)
                         .Alpha({{0.0f, 0.0f}, {kSeconds, shadeAlpha}}, Interp::Smooth));
  animation->AddClip(AnimationClip(kCloseClip, kSeconds)
                         .Unscaled()
                         .Scale({{0.0f, {1.0f, 1.0f, 1.0f}}, {kSeconds, {0.9f, 0.9f, 1.0f}}}, Interp::Smooth, cardName)
                         .Alpha({{0.0f, shadeAlpha}, {kSeconds, 0.0f}}, Interp::Smooth)
                         .Event(kSeconds, [self] {
                           // The panel may be gone, or opened again, by the time the event fires;
                           // either way it must not be hidden here.
                           if (!self || !self->closing_) return;
                           self->closing_ = false;
                           self->object().SetActive(false);
                         }));
}

void PanelMotion::Open() {
  closing_ = false;
  object().SetActive(true);
  if (animation_) animation_->Play(kOpenClip);
}

void PanelMotion::Close() {
  if (!object().activeSelf() || closing_) return;
  closing_ = true;
  // Without a playing clip no end event would come, so the panel is hidden at once.
  if (!animation_ || !animation_->Play(kCloseClip)) {
    closing_ = false;
    object().SetActive(false);
  }
}

}  // namespace content::ui
