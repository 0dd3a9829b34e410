#pragma once
// TrainLights: the controller of the railway crossing. It holds the Animations of the train, the two
// barriers and the four crossing lights and starts the whole crossing sequence at once; at the end of
// the sequence it stops the four lights, leaving each on its first frame. The train and barrier clips
// are never touched by the stop: they run to their own ends.
// A start while the sequence runs changes nothing: Animation::Play leaves a clip that is already
// playing where it is, so a second car into a sensor never sends the train back.
// Depends on core (Behaviour) and anim (Animation).

#include <array>
#include <string_view>

#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

inline constexpr std::string_view kTrainClip = "TrainAnimation";
inline constexpr std::string_view kTrainBarrierClip1 = "TrainBarrierAnim";
inline constexpr std::string_view kTrainBarrierClip2 = "TrainBarrierAnim2";
inline constexpr std::string_view kTrainLightClip1 = "TrainCrossingLight1";  // lights 1 and 3
inline constexpr std::string_view kTrainLightClip2 = "TrainCrossingLight2";  // lights 2 and 4

class TrainLights : public platform::Behaviour {
 public:
  platform::Ref<platform::anim::Animation> train;
  platform::Ref<platform::anim::Animation> trainBarrier1;
  platform::Ref<platform::anim::Animation> trainBarrier2;
  platform::Ref<platform::anim::Animation> trainLight1;
  platform::Ref<platform::anim::Animation> trainLight2;
  platform::Ref<platform::anim::Animation> trainLight3;
  platform::Ref<platform::anim::Animation> trainLight4;

  void PlayTrainLightsAnimations();
  void TrainLightsAnimationsStop();

 private:
  struct Light {
    const platform::Ref<platform::anim::Animation>& animation;
    std::string_view clip;
    std::string_view field;
  };
  std::array<Light, 4> Lights() const;
  // Plays `clip`; an empty field is named in the log.
  void PlayOn(const platform::Ref<platform::anim::Animation>& animation, std::string_view clip,
              std::string_view field) const;
};

// The TrainLights on `controller`; null, with a line in the log naming the caller, when there is none.
TrainLights* TrainLightsOn(const platform::Ref<platform::SceneObject>& controller, const platform::Behaviour& caller,
                           std::string_view callerName);

}  // namespace parking
