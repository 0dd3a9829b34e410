/*
 * Starts the crossing sequence on the Animations wired into one controller and later puts its
 * lights back. Callers get the controller from TrainLightsOn, then call the start or the stop.
 * Both walk the Lights() table, so each light is paired with its clip in one place.
 */
#include "parking/TrainLights.h"

#include "platform/log/Log.h"

namespace parking {

TrainLights* TrainLightsOn(const platform::Ref<platform::SceneObject>& controller, const platform::Behaviour& caller,
                           std::string_view callerName) {
  platform::SceneObject* o = controller.get();
  TrainLights* lights = o != nullptr ? o->GetComponent<TrainLights>() : nullptr;
  if (lights == nullptr)
    caller.log().Warn("game", "{} on '{}': no TrainLights on its train controller; the crossing stays as it is",
                      callerName, caller.object().name());
  return lights;
}

std::array<TrainLights::Light, 4> TrainLights::Lights() const {
  return {{{trainLight1, kTrainLightClip1, "trainLight1"},
           {trainLight2, kTrainLightClip2, "trainLight2"},
           {trainLight3, kTrainLightClip1, "trainLight3"},
           {trainLight4, kTrainLightClip2, "trainLight4"}}};
}

void TrainLights::PlayOn(const platform::Ref<platform::anim::Animation>& animation, std::string_view clip,
                         std::string_view field) const {
  if (platform::anim::Animation* a = animation.get())
    a->Play(clip);
  else
    log().Warn("game", "TrainLights on '{}': no {} to play \"{}\" on", object().name(), field, clip);
}

void TrainLights::PlayTrainLightsAnimations() {
  // Play switches off the other clips of the same Animation, so each field needs an Animation of
  // its own for the clips to run together.
  PlayOn(train, kTrainClip, "train");
  PlayOn(trainBarrier1, kTrainBarrierClip1, "trainBarrier1");
  PlayOn(trainBarrier2, kTrainBarrierClip2, "trainBarrier2");
  for (const Light& light : Lights()) PlayOn(light.animation, light.clip, light.field);
}

void TrainLights::TrainLightsAnimationsStop() {
  // An unassigned light is passed over silently here, and the HasClip test keeps SetTime from
  // logging a missing clip.
  for (const Light& light : Lights())
    if (platform::anim::Animation* a = light.animation.get(); a != nullptr && a->HasClip(light.clip)) {
      // Stop rewinds a clip without applying a pose, so the first frame has to be sampled before
      // it.
      a->SetTime(light.clip, 0.0f);
      // Sample applies only clips that play: a light that was never set off stays as authored.
      a->Sample();
      a->Stop(light.clip);
    }
}

}  // namespace parking
