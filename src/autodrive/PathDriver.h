#pragma once
// PathDriver: the game's own driver. It drives the player's car the way a player's hands would, by
// feeding the car controller's on-screen pedal and steering sources, and follows a ground path with
// pure pursuit, slowing for bends and stopping with the car's centre on the path's end; on the way it
// stops for traffic cars, busy junctions and lights that are not green. It can also reverse straight
// back. Put it on its own object in the running scene after the car exists; it updates every frame
// after the car controller. Depends on core, vehicle (CarController, VehicleBody) and traffic.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "autodrive/Dubins.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/traffic/TrafficLight.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/vehicle/CarController.h"

namespace autodrive {

class PathDriver : public platform::Behaviour {
 public:
  enum class Mode { Idle, Forward, Reverse, Turn, Holding };

  // Takes over the car: plugs the controller's on-screen sources, keeping the ones it replaces.
  void Attach(platform::SceneObject& carRoot);
  // Gives the car back: the sources it replaced are plugged in again and it lets go of everything.
  void Detach();
  bool attached() const { return static_cast<bool>(car_); }
  // What the player's own on-screen controls read while the driver has the wheel (0 when detached).
  float PlayerGas() const { return playerGas_ ? playerGas_() : 0.0f; }
  float PlayerBrake() const { return playerBrake_ ? playerBrake_() : 0.0f; }
  float PlayerSteer() const { return playerSteer_ ? playerSteer_() : 0.0f; }
  // Drive along `pathXZ` (at least two points) at up to `cruiseKmh`, stop with the car centre at the
  // last point and hold there with both pedals.
  void Follow(std::vector<glm::vec2> pathXZ, float cruiseKmh);
  // Reverse straight back until the car centre has moved `metres` back along the car's axis. With
  // the automatic gearbox it lets go of the pedals and presses the brake afresh to select reverse.
  void ReverseBy(float metres);
  // At a walking pace on a fixed lock (`steer` −1..1, positive right), forwards or backwards, until the
  // heading has turned by `degrees` or the car centre has gone `maxMetres`; then holds. A part of a
  // turn in the road. With `waitForClearStreet` (the first part, still in its lane) it sets off only
  // when no traffic car stands in the street it turns across or drives towards it; once under way it
  // stops only for a traffic car right in its way, which then makes room for it: stopping across the
  // lanes for every car that comes near would leave it standing there in everyone's way.
  void TurnOnLock(bool forward, float steer, float degrees, float maxMetres, bool waitForClearStreet = false);
  // Let go of every pedal and the wheel.
  void Release();

  Mode mode() const { return mode_; }
  // Metres of the path followed so far and still ahead.
  float progressMetres() const { return progress_; }
  float remainingMetres() const { return arc_.empty() ? 0.0f : arc_.back() - progress_; }
  bool done() const { return mode_ == Mode::Holding || mode_ == Mode::Idle; }
  // Midpoint of the four wheel markers, and the car's heading (yaw degrees).
  glm::vec3 CarCentre() const;
  float CarHeading() const;
  float SpeedKmh() const;
  GroundPose CarPose() const;
  // One frame of driving: what Update does, callable on its own to time it.
  void Drive(float dt);

  float gas = 0.0f, brake = 0.0f, steer = 0.0f;
  // Like a careful driver, it stops for traffic cars on its way and at lights that are not green.
  bool mindTraffic = true;
  // Seconds it has waited for traffic or a light so far.
  float waitedSeconds = 0.0f;
  float freeAhead = 1e30f;  // what TrafficAhead last found
  // Seconds it has stood still, held by traffic or a light, since it last moved.
  float blockedSeconds() const { return blockedFor_; }
  mutable std::string blockedBy;  // and what it was
  // Longitudinal and lateral acceleration the speed plan keeps to (m/s²).
  float planBrake = 1.6f;
  float planLateral = 2.0f;

 protected:
  void Update() override;

 private:
  void DriveForward(float dt);
  void DriveReverse();
  void DriveTurn();
  // Pedals that move the car slowly in `forward` or backwards, changing gear as a player does.
  void Creep(bool forward, float kmh);
  void Hold();
  glm::vec2 PointAt(float s) const;
  float CurvatureAhead(float s, float span) const;
  // Metres along the path from the car's centre to where it must stand still for traffic or a light.
  float TrafficAhead(float mps) const;
  const platform::traffic::TrafficSystem* Traffic() const;
  // Whether a traffic car's footprint lies in the ground the car's front (or back) sweeps over the next
  // `metres`.
  bool TrafficInTheWay(bool forward, float metres) const;
  // Whether the street a turn to the `left` (or right) crosses is free: no traffic car in the ground
  // the turn covers, and none driving towards it within `reach` metres.
  bool StreetClearForTurn(bool left, float reach) const;

  platform::Ref<platform::SceneObject> car_;
  mutable bool lightsFound_ = false;
  mutable bool trafficFound_ = false;
  mutable platform::Ref<platform::traffic::TrafficSystem> traffic_;
  mutable std::vector<platform::Ref<platform::traffic::TrafficLight>> lights_;
  platform::Ref<platform::vehicle::CarController> controller_;
  std::function<float()> playerGas_, playerBrake_, playerSteer_;
  std::array<platform::Ref<platform::SceneObject>, 4> markers_;
  Mode mode_ = Mode::Idle;
  std::vector<glm::vec2> path_;
  std::vector<float> arc_;  // arc length at each path point
  float cruiseKmh_ = 30.0f;
  float progress_ = 0.0f;  // arc length of the car centre's projection
  float blockedFor_ = 0.0f;
  glm::vec2 reverseFrom_{};
  glm::vec2 reverseAxis_{};  // unit, pointing backwards
  float reverseMetres_ = 0.0f;
  bool turnForward_ = true;
  bool turnWaits_ = false;  // for a clear street, until it sets off
  float turnSteer_ = 0.0f, turnFrom_ = 0.0f, turnDegrees_ = 0.0f, turnMetres_ = 0.0f;
  glm::vec2 turnStart_{};
};

}  // namespace autodrive
