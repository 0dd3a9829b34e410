#pragma once
// ParkingSensors: front and rear parking sensors on the player's car. At a walking pace or slower it
// casts four short rays ahead from the front bumper and four back from the rear (never more than
// eight a frame, none at all faster), measures the nearest obstacle at each end (anything solid but
// the road, the parking spot's surface and the car itself), shows it on a HUD gauge of coloured bars
// and beeps, faster as the obstacle nears and steadily under 30 cm. Depends on core, physics (ray
// casts), audio (AudioSource) and ui (Image).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace driving {

class ParkingSensors : public platform::Behaviour {
 public:
  static constexpr float kRange = 2.5f;        // metres from the bumper
  static constexpr float kWalkingPace = 7.0f;  // km/h; faster, the sensors rest
  static constexpr float kSteadyBelow = 0.3f;  // metres: the beep holds a steady tone
  static constexpr int kBarsPerEnd = 4;        // green, yellow, orange, red
  static constexpr int kRaysPerEnd = 4;

  // The car's size in its own frame (x across, z along, y up), for where the bumpers are.
  glm::vec3 halfExtents{0.9f, 0.7f, 2.2f};
  float sensorHeight = 0.45f;             // above the car's origin
  std::uint32_t layerMask = 0xffffffffu;  // the car's own layer left out by the scene
  // Off: no rays, no bars, no beeps. Taken from the saved "parkingSensorsOn" when it starts.
  bool sensorsOn = true;
  // The HUD: each end's bars, nearest last; the gauge shown while something is in range. Found by
  // name when it starts where not set: the gauge kGaugeName, its bars "FrontBar0".."FrontBar3" and
  // "RearBar0".."RearBar3".
  static constexpr std::string_view kGaugeName = "SensorGauge";
  platform::Ref<platform::SceneObject> gauge;
  std::array<platform::Ref<platform::ui::Image>, kBarsPerEnd> frontBars;
  std::array<platform::Ref<platform::ui::Image>, kBarsPerEnd> rearBars;
  platform::Ref<platform::audio::AudioSource> beeper;  // plays the beeps; the steady tone loops on it
  // The bars' colours, far to near, and unlit. The game's green to red unless the saved
  // "colourSafePalette" asks for the colour-safe palette when it starts.
  std::array<glm::vec4, kBarsPerEnd> litColors;
  glm::vec4 unlitColor;
  // Optional: each end's distance in figures ("0.8 m"), a cue that needs no colour. Found by name
  // when it starts where not set: "FrontDistance" and "RearDistance" in the gauge.
  platform::Ref<platform::ui::Text> frontDistanceText;
  platform::Ref<platform::ui::Text> rearDistanceText;

  ParkingSensors();

  // Metres from each bumper to the nearest obstacle seen this frame; none when clear or resting.
  std::optional<float> front() const { return front_; }
  std::optional<float> rear() const { return rear_; }
  // Bars lit for a distance: 0 when clear, kBarsPerEnd at the closest.
  static int BarsFor(std::optional<float> metres);
  // Seconds between beeps for a distance (0: the steady tone; none: silent).
  static std::optional<float> BeepInterval(std::optional<float> metres);
  // The beeping now, for the nearer end: as BeepInterval.
  std::optional<float> beepInterval() const;
  // "1.2 m" for a distance, to one decimal; empty for none.
  static std::string DistanceLabel(std::optional<float> metres);

 protected:
  void Start() override;
  void Update() override;

 private:
  std::optional<float> Sense(float side, float speedKmh);
  void Show();
  void Sound();

  std::optional<float> front_, rear_;
  float sinceBeep_ = 1e9f;
  bool steady_ = false;
  glm::vec3 lastPosition_{0.0f};
  bool placed_ = false;
};

}  // namespace driving
