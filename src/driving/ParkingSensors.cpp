#include "driving/ParkingSensors.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/audio/ClipLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace driving {

namespace {
// Lit and unlit colours of the bars, far (green) to near (red).
constexpr glm::vec4 kLit[ParkingSensors::kBarsPerEnd] = {
    {0.25f, 0.85f, 0.35f, 1.0f}, {0.98f, 0.86f, 0.20f, 1.0f}, {1.0f, 0.55f, 0.15f, 1.0f}, {0.95f, 0.22f, 0.18f, 1.0f}};
constexpr glm::vec4 kUnlit{1.0f, 1.0f, 1.0f, 0.16f};
}  // namespace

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
  return 0.12f + t * (0.8f - 0.12f);
}

void ParkingSensors::Start() {
  // The settings' switch: saved off, the sensors rest for the whole drive.
  if (prefs().HasKey(state::keys::parkingSensorsOn)) sensorsOn = prefs().GetInt(state::keys::parkingSensorsOn) != 0;
  if (beeper) beeper->UseClip(platform::audio::ClipLibrary::kSensorBeep);
  if (!gauge) gauge = scene().FindIncludingInactive(kGaugeName);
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
  gauge->SetActive(false);
}

std::optional<float> ParkingSensors::Sense(float side, float speedKmh) {
  if (!sensorsOn || speedKmh > kWalkingPace) return std::nullopt;
  const platform::Transform& car = transform();
  const glm::vec3 along = car.forward() * side;
  std::optional<float> nearest;
  for (int i = 0; i < kRaysPerEnd; ++i) {
    // Across the bumper from corner to corner, the outer rays splayed a little outwards.
    const float across = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(kRaysPerEnd - 1);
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
  for (int i = 0; i < kBarsPerEnd; ++i) {
    if (frontBars[static_cast<std::size_t>(i)])
      frontBars[static_cast<std::size_t>(i)]->color = i < frontLit ? kLit[i] : kUnlit;
    if (rearBars[static_cast<std::size_t>(i)])
      rearBars[static_cast<std::size_t>(i)]->color = i < rearLit ? kLit[i] : kUnlit;
  }
}

void ParkingSensors::Sound() {
  if (!beeper) return;
  std::optional<float> nearest = front_;
  if (rear_ && (!nearest || *rear_ < *nearest)) nearest = rear_;
  const std::optional<float> interval = BeepInterval(nearest);
  const bool steady = interval && *interval == 0.0f;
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
  if (sinceBeep_ >= *interval) {
    sinceBeep_ = 0.0f;
    beeper->Play();
  }
}

}  // namespace driving
