/*
 * Estimates the car's speed from its movement each frame, measures the nearest obstacle at both
 * ends, and turns the two distances into lit bars, figures and beeps. Update calls Sense for both
 * ends before Show and Sound, because those read front_ and rear_. An empty distance stands for
 * both clear and resting, so one path darkens the bars, blanks the figures and silences the
 * beeper.
 */
#include "driving/ParkingSensors.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "driving/HudPalette.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace driving {

// The palette's lit colours are copied whole into litColors and indexed by bar, so the two counts
// must agree.
static_assert(ParkingSensors::kBarsPerEnd == HudPalette::kSensorBars);

ParkingSensors::ParkingSensors()
    : litColors(StandardHudPalette().sensorLit), unlitColor(StandardHudPalette().sensorUnlit) {}

// A distance on a threshold takes the lower count: 0.5 m lights 3 bars, 1.7 m lights 1, and
// exactly 2.5 m still lights 1.
int ParkingSensors::BarsFor(std::optional<float> metres) {
  if (!metres || *metres > kRange) return 0;
  if (*metres < 0.5f) return 4;
  if (*metres < 1.0f) return 3;
  if (*metres < 1.7f) return 2;
  return 1;
}

std::optional<float> ParkingSensors::BeepInterval(std::optional<float> metres) {
  if (!metres || *metres > kRange) return std::nullopt;
  if (*metres < kSteadyBelow) return 0.0f;
  // From one beep in 0.8 s at the edge of the range to one in 0.12 s just outside the steady tone.
  const float t = (*metres - kSteadyBelow) / (kRange - kSteadyBelow);
  // At 1.4 m, t is 1.1 / 2.2 = 0.5, which gives a beep every 0.46 s.
  return 0.12f + t * (0.8f - 0.12f);
}

std::optional<float> ParkingSensors::beepInterval() const {
  std::optional<float> nearest = front_;
  if (rear_ && (!nearest || *rear_ < *nearest)) nearest = rear_;
  return BeepInterval(nearest);
}

std::string ParkingSensors::DistanceLabel(std::optional<float> metres) {
  // NaN compares false with the range, so isfinite has to stop it before the rounding to an
  // integer.
  if (!metres || !std::isfinite(*metres) || *metres > kRange) return {};
  // Rounding to whole tenths first lets the carry reach the metres: 0.96 m becomes 10 tenths and
  // reads "1.0 m".
  const int tenths = static_cast<int>(std::lround(std::max(0.0f, *metres) * 10.0f));
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " m";
}

void ParkingSensors::Start() {
  // The settings' switch: saved off, the sensors rest for the whole drive.
  if (prefs().HasKey(state::keys::parkingSensorsOn)) sensorsOn = prefs().GetInt(state::keys::parkingSensorsOn) != 0;
  if (prefs().GetInt(state::keys::colourSafePalette) == 1) {
    litColors = ColourSafeHudPalette().sensorLit;
    unlitColor = ColourSafeHudPalette().sensorUnlit;
  }
  if (beeper) beeper->UseClip(platform::audio::ClipLibrary::kSensorBeep);
  if (!gauge) gauge = scene().FindIncludingInactive(kGaugeName);
  // Without a gauge only the lookups by name are skipped; sensing and beeping still run.
  if (!gauge) return;
  for (int i = 0; i < kBarsPerEnd; ++i) {
    const auto find = [&](const char* stem) -> platform::ui::Image* {
      platform::SceneObject* o = gauge->FindChild(std::string(stem) + std::to_string(i));
      return o != nullptr ? o->GetComponent<platform::ui::Image>() : nullptr;
    };
    auto& front = frontBars[static_cast<std::size_t>(i)];
    auto& rear = rearBars[static_cast<std::size_t>(i)];
    if (!front)
      if (platform::ui::Image* image = find("FrontBar")) front = *image;
    if (!rear)
      if (platform::ui::Image* image = find("RearBar")) rear = *image;
  }
  const auto label = [this](platform::Ref<platform::ui::Text>& text, const char* name) {
    if (text) return;
    if (platform::SceneObject* o = gauge->FindChild(name))
      if (auto* found = o->GetComponent<platform::ui::Text>()) text = *found;
  };
  label(frontDistanceText, "FrontDistance");
  label(rearDistanceText, "RearDistance");
  gauge->SetActive(false);
}

// `side` is 1 for the front and -1 for the rear; it flips both the ray direction and the bumper
// the rays start from.
std::optional<float> ParkingSensors::Sense(float side, float speedKmh) {
  // Returning none, rather than skipping the frame, lets Show and Sound clear what they last
  // presented.
  if (!sensorsOn || speedKmh > kWalkingPace) return std::nullopt;
  const platform::Transform& car = transform();
  const glm::vec3 along = car.forward() * side;
  std::optional<float> nearest;
  for (int i = 0; i < kRaysPerEnd; ++i) {
    // Across the bumper from corner to corner, the outer rays splayed a little outwards.
    const float across = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(kRaysPerEnd - 1);
    // `across` runs -1, -1/3, 1/3, 1, so with the default half width of 0.9 the outer rays start
    // 0.81 m from the centre line.
    const glm::vec3 local(across * halfExtents.x * 0.9f, sensorHeight, side * halfExtents.z);
    const glm::vec3 origin = car.TransformPoint(local);
    const glm::vec3 dir = glm::normalize(along + car.right() * (across * 0.25f));
    const auto hit = platform::physics::RayCast(*this, origin, dir, kRange, layerMask);
    if (!hit || hit->object == nullptr) continue;
    if (hit->object->CompareTag(state::kRoadTag) || hit->object->CompareTag(state::kParkingSpotTag)) continue;
    nearest = nearest ? std::min(*nearest, hit->distance) : hit->distance;
  }
  return nearest;
}

void ParkingSensors::Update() {
  const float dt = time().deltaTime();
  const glm::vec3 at = transform().position();
  // Moving 0.03 m in 1/60 s is 1.8 m/s, or 6.48 km/h, just slow enough to sense. The first frame
  // has no earlier position and dt may be zero, so both cases count as standing still.
  const float speedKmh = placed_ && dt > 0.0f ? glm::length(at - lastPosition_) / dt * 3.6f : 0.0f;
  lastPosition_ = at;
  placed_ = true;
  front_ = Sense(1.0f, speedKmh);
  rear_ = Sense(-1.0f, speedKmh);
  Show();
  Sound();
}

void ParkingSensors::Show() {
  const int frontLit = BarsFor(front_), rearLit = BarsFor(rear_);
  if (gauge) gauge->SetActive(frontLit > 0 || rearLit > 0);
  // Bars fill from index 0, the far colour, so a closer obstacle adds bars without recolouring
  // those already lit.
  for (int i = 0; i < kBarsPerEnd; ++i) {
    if (frontBars[static_cast<std::size_t>(i)])
      frontBars[static_cast<std::size_t>(i)]->color =
          i < frontLit ? litColors[static_cast<std::size_t>(i)] : unlitColor;
    if (rearBars[static_cast<std::size_t>(i)])
      rearBars[static_cast<std::size_t>(i)]->color = i < rearLit ? litColors[static_cast<std::size_t>(i)] : unlitColor;
  }
  if (frontDistanceText) frontDistanceText->text = DistanceLabel(frontLit > 0 ? front_ : std::nullopt);
  if (rearDistanceText) rearDistanceText->text = DistanceLabel(rearLit > 0 ? rear_ : std::nullopt);
}

void ParkingSensors::Sound() {
  if (!beeper) return;
  const std::optional<float> interval = beepInterval();
  // The exact comparison works because BeepInterval returns a literal 0 for the steady tone and
  // otherwise at least about 0.12.
  const bool steady = interval && *interval == 0.0f;
  // Acting only on a change keeps the looping tone from restarting every frame. Losing the
  // obstacle during the tone also comes through here, and the Stop ends the loop.
  if (steady != steady_) {  // between the steady tone and single beeps
    steady_ = steady;
    beeper->Stop();
    beeper->UseClip(steady ? platform::audio::ClipLibrary::kSensorTone : platform::audio::ClipLibrary::kSensorBeep);
    beeper->loop = steady;
    if (steady) beeper->Play();
  }
  if (steady || !interval) {
    sinceBeep_ = 1e9f;  // the first beep comes at once when beeping starts
    return;
  }
  sinceBeep_ += time().deltaTime();
  // The interval is worked out afresh each frame, so an approaching obstacle shortens a wait
  // already under way.
  if (sinceBeep_ >= *interval) {
    sinceBeep_ = 0.0f;
    beeper->Play();
  }
}

}  // namespace driving
