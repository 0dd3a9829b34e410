#pragma once
// TrafficLight: one light head of the traffic system, facing one approach. It shows one phase at a
// time — green, amber or red — by lighting its lamps: each lamp is a MeshRenderer whose own material
// instance glows in the lamp's colour while lit and goes dark otherwise. `isRedPhase()` is the flag
// the game's red-light rules read. The phase is set by a SignalController, or, for a stop that is not
// a junction (a level crossing), by `redWhile`: while that returns true the light is red, else green.
// Depends on core (Behaviour) and render (MeshRenderer).

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace platform::traffic {

enum class SignalPhase { Green, Amber, Red };

class TrafficLight : public Behaviour {
 public:
  Ref<render::MeshRenderer> redLamp;
  Ref<render::MeshRenderer> amberLamp;
  Ref<render::MeshRenderer> greenLamp;
  // When set, decides the phase every frame (red while true); a SignalController leaves it unset.
  std::function<bool()> redWhile;
  // Where the traffic it governs stops: the middle of the stop line, and the way that traffic drives
  // (unit, on the ground), for a driver that is not one of the traffic system's own cars.
  glm::vec3 stopLineWS{0.0f};
  glm::vec3 approachDirection{0.0f};

  SignalPhase phase() const { return phase_; }
  // Set during the red phase (amber is not red).
  bool isRedPhase() const { return phase_ == SignalPhase::Red; }
  // Shows `phase` on the lamps (at once, also before the first frame).
  void SetPhase(SignalPhase phase);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Light(const Ref<render::MeshRenderer>& lamp, bool on, glm::vec3 colour);
  SignalPhase phase_ = SignalPhase::Red;
  bool shown_ = false;
};

}  // namespace platform::traffic
