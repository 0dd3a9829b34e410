#pragma once
// TrafficSystem: drives the traffic cars of a scene along its TrafficNetwork. The cars are kinematic:
// each is a distance along a lane and a speed, and its object is put where that is, so a few dozen cost
// little. A car cruises at its lane's speed, slows for the turn ahead, keeps a gap to the car in front,
// stops at a stop whose light is not green (on amber only when it can stop comfortably, so a car that
// goes on amber is through before red), and enters a junction only when no car is on, or has claimed, a
// movement that crosses or merges with its own, no car has waited longer for one, and there is room on
// the lane it turns into. It keeps
// clear of the one car it is told to avoid (the player's): it stops before that car's footprint
// anywhere on its way, does not enter a junction the car is in or is driving into, and when that car
// stays right in front of it for a while (pulling out across its lane) it backs up, as a driver would,
// where the lane behind is free — and a car close behind it backs up too to give it the room.
// The cars stay near that car: one that drives too far off is put back on a free stretch of road a
// little way off, out of the viewer's sight. All choices come from the system's own seeded generator,
// so traffic is the same on every run and leaves the engine's generator alone.
// Depends on core (Behaviour, Random), physics (Rigidbody) and TrafficNetwork.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/traffic/TrafficNetwork.h"

namespace platform::traffic {

class TrafficSystem : public Behaviour {
 public:
  struct Car {
    Ref<SceneObject> object;
    float length = 4.5f;
    float width = 1.9f;

    int lane = -1;
    int previousLane = -1;
    float s = 0.0f;  // the car's centre, metres along `lane`
    float speed = 0.0f;
    std::vector<int> plan;  // the lanes after `lane`, in order
    int claimed = -1;       // the movement this car may enter or is in
    int askingFor = -1;     // the movement it waits to claim, since `askingSince`
    float askingSince = 0.0f;
    int amberLane = -1;  // the stop it has decided about on amber
    int amberStop = -1;
    bool amberGo = false;
    float stoppedSeconds = 0.0f;  // standing still for this long
    float backedUp = 0.0f;        // metres backed up out of the avoided car's way
    bool makeRoom = false;        // the car in front needs room to back up
    int relocations = 0;
  };

  std::shared_ptr<const TrafficNetwork> network;
  // The car to keep clear of: found by this tag while none is known (a new car after a retry).
  std::string avoidTag;
  glm::vec2 avoidHalfSize{1.15f, 2.75f};  // its footprint: half width, half length (metres)
  // Cars appear and are put back out of this viewer's sight (its forward ± 70°), when set.
  Ref<SceneObject> viewer;
  glm::vec2 focusAtStart{0.0f};  // where the cars are laid out when there is no car to avoid yet
  float keepWithin = 400.0f;     // a car farther than this from the avoided car is put back...
  float appearFrom = 150.0f;     // ...between these distances from it
  float appearTo = 330.0f;
  std::uint64_t seed = 1;

  // A car for the system to drive: `root` is moved as a whole, its footprint `length` by `width`.
  void AddCar(SceneObject& root, float length, float width);
  const std::vector<Car>& cars() const { return cars_; }
  // One step of `dt` seconds (Update runs it with the frame's game time).
  void Step(float dt);
  // Lays every car out afresh around `focus` (Start does this).
  void LayOut(glm::vec2 focus);
  // What car `index` is doing and what it waits for, in words, for a failing test's message.
  std::string Describe(int index) const;
  // How many cars were put back near the avoided car so far.
  int relocations() const { return relocations_; }

  // Tuning (m/s, m/s², m).
  static constexpr float kAccel = 2.0f;
  static constexpr float kBrake = 3.0f;      // planned braking
  static constexpr float kEmergency = 8.0f;  // the hardest a car brakes
  static constexpr float kAmberComfort = 3.5f;
  static constexpr float kMinGap = 2.5f;  // bumper to bumper, standing
  // Kept clear round the avoided car's footprint: at its sides, and before and behind it (room for
  // it to pull out or reverse, and a queued car stays behind the camera that follows it).
  static constexpr float kAvoidSideMargin = 1.2f;
  static constexpr float kAvoidEndMargin = 4.0f;
  static constexpr float kBackUpAfter = 2.0f;  // seconds waiting before backing up
  static constexpr float kBackUpSpeed = 1.5f;  // m/s
  static constexpr float kBackUpMost = 25.0f;  // metres

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Ahead {
    float free = 1e30f;            // metres the centre may still travel
    float allowed = 1e30f;         // the speed allowed now
    bool avoidedInTheWay = false;  // the avoided car's footprint is right ahead
  };
  void FindAvoided();
  void Occupancy();
  void ExtendPlan(Car& car);
  int LaneAhead(const Car& car, int k) const;
  Ahead LookAhead(int index, Car& car);
  bool MayEnter(int index, const Car& car, int movement) const;
  // Whether the car can back up `metres` in its lane; when a car close behind is in the way, that car
  // is asked to make room.
  bool RoomBehind(int index, const Car& car, float metres);
  bool AvoidedNearJunction(int junction) const;
  float AvoidedOnPath(const Car& car, float lookahead) const;
  glm::vec3 PointAlong(const Car& car, float d) const;
  void Move(Car& car, float ds);
  void Release(Car& car);
  void Pose(Car& car) const;
  bool Place(Car& car, glm::vec2 focus, float from, float to, bool outOfSight);
  void PutBack(glm::vec2 focus);

  std::vector<Car> cars_;
  std::vector<int> holders_;                                // per lane: cars that have claimed it
  std::vector<std::vector<std::pair<float, int>>> onLane_;  // per lane: (s, car), by s
  Random random_;
  Ref<SceneObject> avoided_;
  glm::vec2 avoidedAt_{0.0f};
  glm::vec2 avoidedForward_{0.0f, 1.0f};
  glm::vec2 avoidedVelocity_{0.0f};
  bool haveAvoided_ = false;
  float lookupTimer_ = 0.0f;
  float putBackTimer_ = 0.0f;
  int relocations_ = 0;
  float clock_ = 0.0f;
};

}  // namespace platform::traffic
