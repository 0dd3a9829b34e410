/*
 * Turns a phase into lamp materials, rewriting them only when the phase changes.
 */
#include "platform/traffic/TrafficLight.h"

namespace platform::traffic {

namespace {
constexpr glm::vec3 kRed{1.0f, 0.10f, 0.06f};
constexpr glm::vec3 kAmber{1.0f, 0.62f, 0.05f};
constexpr glm::vec3 kGreen{0.15f, 1.0f, 0.45f};
constexpr float kDark = 0.18f;  // an unlit lamp's glass, as a share of its colour
}  // namespace

void TrafficLight::SetPhase(SignalPhase phase) {
  // phase_ starts as Red, so without shown_ a first call with Red would return here and leave the
  // lamps unset.
  if (shown_ && phase == phase_) return;
  phase_ = phase;
  shown_ = true;
  Light(redLamp, phase == SignalPhase::Red, kRed);
  Light(amberLamp, phase == SignalPhase::Amber, kAmber);
  Light(greenLamp, phase == SignalPhase::Green, kGreen);
}

// A phase already set before the first frame is kept; otherwise the initial one is shown.
void TrafficLight::Start() {
  if (redWhile)
    SetPhase(redWhile() ? SignalPhase::Red : SignalPhase::Green);
  else if (!shown_)
    SetPhase(phase_);
}

void TrafficLight::Update() {
  if (redWhile) SetPhase(redWhile() ? SignalPhase::Red : SignalPhase::Green);
}

void TrafficLight::Light(const Ref<render::MeshRenderer>& lamp, bool on, glm::vec3 colour) {
  render::MeshRenderer* renderer = lamp.get();
  if (renderer == nullptr || renderer->materials.empty()) return;
  render::Material& glass = renderer->OwnMaterial(0);
  // An unlit lamp keeps 18% of its colour, so red's 1.0 becomes 0.18.
  glass.baseColor = glm::vec4(colour * (on ? 1.0f : kDark), 1.0f);
  glass.emissive = colour * 1.4f;
  glass.emissiveOn = on;
}

}  // namespace platform::traffic
