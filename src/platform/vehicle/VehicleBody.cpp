// VehicleBody: a btRaycastVehicle on the car root's Rigidbody, driven from the inputs before every
// physics step (through the world's step hooks, so it runs exactly once per fixed step whatever the
// frame rate), with the wheel visuals placed after it. Depends on Bullet, core and physics.
#include "platform/vehicle/VehicleBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform::vehicle {

using namespace physics::bridge;

namespace {
// Turns throttle, brake, handbrake, steering and creep into wheel forces on a Bullet raycast
// vehicle, and lets the wheel visuals follow. Enabling only registers the step hooks; BeforeStep
// builds the vehicle once the Rigidbody has its Bullet body, and builds it again when that body is
// replaced. Each step then runs BeforeStep, the physics and AfterStep in that order. CaptureState,
// RestoreState and Teleport read or move the chassis outside that cycle, so they have to keep the
// Bullet body and the wheels in agreement themselves.
constexpr float kKmhPerMs = 3.6f;
constexpr float kGravity = 9.81f;
// The hold at rest: firm enough for any ramp a car can climb, below the tyres' grip.
constexpr float kHoldDecelerationG = 0.5f;
// The creep's pull grows this fast (m/s² per m/s) below its pace, and the coasting drag fades in
// over this margin above it (m/s), so the pace settles without the two taking turns.
constexpr float kCreepGain = 4.0f;
constexpr float kCreepMarginMs = 0.5f;

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

// The wheel rays: the world's filtered ray (no triggers, no bay markings, not the car itself).
struct VehicleBody::Impl : public btVehicleRaycaster {
  VehicleBody* owner = nullptr;
  Ref<physics::Rigidbody> body;
  physics::PhysicsWorld* world = nullptr;
  // Borrowed from the Rigidbody, never freed here. BeforeStep compares it with the Rigidbody's
  // current body before using it, because that body can be replaced between steps.
  btRigidBody* chassis = nullptr;
  std::unique_ptr<btRaycastVehicle> vehicle;
  btRaycastVehicle::btVehicleTuning tuning;
  std::vector<glm::quat> visualBase;  // each visual's rotation relative to the car when built
  int hookId = 0;
  bool warnedNoBody = false;
  bool warnedBadInput = false;

  // Bullet calls this for each wheel during updateVehicle. A null result means the wheel is in the
  // air; otherwise the fraction tells how far along the ray the ground lies, 0.5 being halfway.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    physics::Rigidbody* rb = body.get();
    const int layer = std::clamp(owner->object().layer(), 0, 31);
    FilteredRayCallback cb(from, to, world->system().layerMask(layer));
    // The rays start at the car itself, so without this a wheel could stand on its own chassis.
    cb.skipBody = rb;
    cb.skipRayOnly = true;
    world->bullet().rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    // Bullet only tests this pointer for null to learn whether the ray hit.
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }
};

VehicleBody::VehicleBody() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

// Defined here, where Impl is a complete type, since deleting it needs the full definition.
VehicleBody::~VehicleBody() = default;

// Does not build the vehicle, because the Rigidbody may not have its Bullet body yet; the first
// step does that. Without a physics module the world stays null and Build keeps returning false.
void VehicleBody::OnEnable() {
  auto* system = physics::PhysicsSystem::Of(engine());
  if (system == nullptr) {
    engine().log().Warn("physics", "VehicleBody on '{}': no physics module installed; the car will not move",
                        object().name());
    return;
  }
  impl_->world = &system->WorldFor(scene());
  impl_->hookId = impl_->world->AddStepHooks([this](float dt) { BeforeStep(dt); }, [this](float) { AfterStep(); });
}

// Can run twice, as OnDestroy calls it again: the world is null by then, so the comparison fails
// and no hook is removed a second time. The comparison also matters because a hook id only means
// something to the world that issued it.
void VehicleBody::OnDisable() {
  if (auto* system = physics::PhysicsSystem::Of(engine()))
    if (physics::PhysicsWorld* w = system->FindWorld(scene()); w != nullptr && w == impl_->world)
      w->RemoveStepHooks(impl_->hookId);
  impl_->vehicle.reset();
  impl_->chassis = nullptr;
  impl_->world = nullptr;
  impl_->hookId = 0;
}

void VehicleBody::OnDestroy() { OnDisable(); }

// Needed after changing the wheels, the suspension or the centre of mass, which Build copies into
// Bullet. Drive, brake and steering limits are read at each step and need no rebuild. If Build
// fails here, the next step tries again.
void VehicleBody::Rebuild() {
  impl_->vehicle.reset();
  impl_->chassis = nullptr;
  Build();
}

bool VehicleBody::Build() {
  Impl& m = *impl_;
  if (m.world == nullptr) return false;
  physics::Rigidbody* rb = object().GetComponent<physics::Rigidbody>();
  // A Rigidbody without a Bullet body yet is no error: it is not logged, and the next step tries
  // again.
  if (rb == nullptr || rb->bullet() == nullptr) {
    if (!m.warnedNoBody && rb == nullptr)
      engine().log().Warn("physics", "VehicleBody on '{}' needs a Rigidbody on the same object", object().name());
    m.warnedNoBody = true;
    return false;
  }
  if (wheels.empty()) {
    if (!m.warnedNoBody) engine().log().Warn("physics", "VehicleBody on '{}' has no wheels", object().name());
    m.warnedNoBody = true;
    return false;
  }
  // Written as a negation so that NaN is caught too. The replacement is stored in params because
  // BeforeStep multiplies by the same mass.
  if (!(params.massKg > 0)) {
    engine().log().Warn("physics", "VehicleBody on '{}': mass {} kg is not positive; using 1500", object().name(),
                        params.massKg);
    params.massKg = 1500;
  }
  rb->mass = params.massKg;
  rb->centerOfMass = params.centreOfMassLS;
  rb->isKinematic = false;
  rb->ApplySettings();
  m.body = rb;
  m.chassis = rb->bullet();

  m.tuning = btRaycastVehicle::btVehicleTuning();
  m.tuning.m_suspensionStiffness = params.suspensionStiffness;
  m.tuning.m_suspensionCompression = params.dampingCompression;
  m.tuning.m_suspensionDamping = params.dampingRelaxation;
  m.tuning.m_maxSuspensionTravelCm = params.maxSuspensionTravelCm;
  m.tuning.m_frictionSlip = params.frictionSlip;
  // Generous: a hard landing must not bottom out through the cap.
  m.tuning.m_maxSuspensionForce = params.massKg * kGravity * 4.0f;

  // Impl is also the ray caster, so it has to outlive the vehicle; as the vehicle is its member,
  // it does.
  m.vehicle = std::make_unique<btRaycastVehicle>(m.tuning, m.chassis, &m);
  // Right is x, up is y and forward is z. The wheel direction (0, -1, 0) and the axle (-1, 0, 0)
  // below rely on this.
  m.vehicle->setCoordinateSystem(0, 1, 2);
  // BeforeStep skips a sleeping chassis, so a new vehicle must start awake to settle on its
  // springs.
  m.chassis->setActivationState(ACTIVE_TAG);
  // Bullet places the body's origin at the centre of mass, so wheel positions are shifted by it: a
  // wheel at height 0.3 with the centre at 0.5 sits at -0.2.
  const glm::vec3 com = params.centreOfMassLS * transform().lossyScale();
  const glm::quat carRot = transform().rotation();
  m.visualBase.assign(wheels.size(), glm::identity<glm::quat>());
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    const WheelDef& w = wheels[i];
    // A missing, tiny or NaN radius fails the test and becomes 0.35.
    const float radius = w.radius > 0.01f ? w.radius : 0.35f;
    btWheelInfo& info = m.vehicle->addWheel(ToBt(w.connectionLS - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                            params.suspensionRestLength, radius, m.tuning, w.front);
    info.m_suspensionStiffness = params.suspensionStiffness;
    info.m_wheelsDampingCompression = params.dampingCompression;
    info.m_wheelsDampingRelaxation = params.dampingRelaxation;
    info.m_frictionSlip = params.frictionSlip;
    // The tuning has no field for roll influence, so it can only be set on the wheel.
    info.m_rollInfluence = params.rollInfluence;
    // Taken relative to the car, so AfterStep can multiply the current car rotation, steering and
    // roll back on.
    if (SceneObject* v = w.visual.get()) m.visualBase[i] = glm::inverse(carRot) * v->transform().rotation();
  }
  m.vehicle->resetSuspension();
  return true;
}

void VehicleBody::BeforeStep(float dt) {
  Impl& m = *impl_;
  // Checked before anything touches the chassis, whose pointer would otherwise refer to a body
  // that is gone.
  if (m.vehicle && (!m.body || m.body->bullet() != m.chassis)) {
    m.vehicle.reset();  // the body left the world or was rebuilt
    m.chassis = nullptr;
  }
  if (!m.vehicle && !Build()) return;

  // Works on copies: the public inputs keep what the caller wrote, even when it is corrected here.
  float t = throttle, b = brake, h = handbrake, s = steering, c = creep;
  if (!std::isfinite(t) || !std::isfinite(b) || !std::isfinite(h) || !std::isfinite(s) || !std::isfinite(c)) {
    if (!m.warnedBadInput)
      engine().log().Warn("physics",
                          "VehicleBody on '{}': input not a number (throttle {}, brake {}, handbrake {}, "
                          "steering {}, creep {}); read as 0",
                          object().name(), t, b, h, s, c);
    m.warnedBadInput = true;
    t = Finite(t), b = Finite(b), h = Finite(h), s = Finite(s), c = Finite(c);
  }
  t = std::clamp(t, -1.0f, 1.0f);
  b = std::clamp(b, 0.0f, 1.0f);
  h = std::clamp(h, 0.0f, 1.0f);
  s = std::clamp(s, -1.0f, 1.0f);
  c = std::clamp(c, -1.0f, 1.0f);
  // The hook sees finite, clamped values, and what it leaves is used as it is, so it has to keep
  // the ranges itself. Creep is decided afterwards, so throttle or brake added by the hook stops
  // it.
  if (stepInputsHook) {
    VehicleInputs in{t, b, h, s, c};
    stepInputsHook(in);
    t = in.throttle, b = in.brake, h = in.handbrake, s = in.steering, c = in.creep;
  }
  const bool creeping = c != 0.0f && t == 0.0f && b == 0.0f && h == 0.0f;

  btRigidBody& chassis = *m.chassis;
  // Steering wakes a parked car as well, so its wheels turn when asked. The brakes do not, as they
  // have nothing to stop.
  const bool driving = t != 0.0f || s != 0.0f || creeping;
  if (!chassis.isActive()) {
    // Asleep (parked): leave it be until someone drives; impulses on a sleeping body would pile up.
    if (!driving) return;
    chassis.activate(true);
  }

  const float fwdMs = forwardSpeedKmh() / kKmhPerMs;
  const float fwdKmh = fwdMs * kKmhPerMs;
  int driven = 0, rear = 0;
  for (const WheelDef& w : wheels) {
    driven += w.driven ? 1 : 0;
    rear += w.front ? 0 : 1;
  }
  const float mass = params.massKg;
  // The force the driven wheels share (newtons, positive forward) and the drag the brakes stand in for.
  float driveN = 0.0f, dragN = 0.0f;
  if (t > 0 && fwdKmh < params.topSpeedKmh) driveN = t * params.maxDriveForceN;
  if (t < 0) {
    // Tapers over the last 2 km/h, so the cap is a pace rather than a judder.
    const float room = std::clamp((params.reverseTopSpeedKmh + fwdKmh) / 2.0f, 0.0f, 1.0f);
    driveN = t * params.maxDriveForceN * std::clamp(params.reverseDriveShare, 0.0f, 1.0f) * room;
  }
  if (t == 0.0f) {
    // Blends from the slow to the fast deceleration. With rates of 0.5 and 1.5 and full effect at
    // 100 km/h, 50 km/h gives 1.0 m/s², which is 1500 N for 1500 kg.
    const float full = std::clamp(std::abs(fwdKmh) / std::max(params.coastFullAtKmh, 1.0f), 0.0f, 1.0f);
    dragN =
        mass * (params.coastDecelerationMs2 + full * (params.coastDecelerationFastMs2 - params.coastDecelerationMs2));
  }
  if (creeping) {
    const float direction = c > 0.0f ? 1.0f : -1.0f;
    const float pace = std::abs(c) * params.creepSpeedKmh / kKmhPerMs;
    const float along = fwdMs * direction;  // speed in the creep's direction
    // With a pace of 2 m/s and the car at 1.8, the pull is 4 * 0.2 = 0.8 m/s² unless the creep
    // acceleration is lower. At 2.25 the drag is back to half. A car rolling the other way has a
    // negative speed here and is pulled towards the pace.
    if (along < pace) {
      driveN = direction * mass * std::min(params.creepAccelerationMs2, kCreepGain * (pace - along));
      dragN = 0.0f;
    } else {
      dragN *= std::clamp((along - pace) / kCreepMarginMs, 0.0f, 1.0f);
    }
  } else if (t == 0.0f && std::abs(fwdKmh) < params.holdSpeedKmh) {
    // This is what keeps a held or neutral car in place on a slope: 0.5 * 9.81 is about 4.9 m/s²,
    // or 7358 N for 1500 kg. Creep is excluded, as the hold would cancel its pull.
    dragN += kHoldDecelerationG * mass * kGravity;
  }
  // The total is shared, so 4000 N over two driven wheels is 2000 N each, and adding driven wheels
  // does not make the car stronger. A car with none gets 0 instead of a division by zero.
  const float drive = driven > 0 ? driveN / static_cast<float>(driven) : 0.0f;
  const float n = static_cast<float>(wheels.size());
  // The foot brake and the drag act on all wheels, the handbrake only on those not marked front.
  const float footBrake = (b * params.maxBrakeForceN + dragN) / n;
  const float handBrake = rear > 0 ? h * params.handbrakeForceN / static_cast<float>(rear) : 0.0f;

  // Less lock at speed, so a full swipe on the motorway does not spin the car.
  const float speedFactor = std::clamp(1.0f - (std::abs(fwdKmh) - 20.0f) / 150.0f, 0.4f, 1.0f);
  const float steerRad = glm::radians(s * params.maxSteerDegrees * speedFactor);

  for (int i = 0; i < static_cast<int>(wheels.size()); ++i) {
    const WheelDef& w = wheels[static_cast<std::size_t>(i)];
    m.vehicle->applyEngineForce(w.driven ? drive : 0.0f, i);
    // Bullet takes the brake as the largest impulse per step.
    m.vehicle->setBrake((footBrake + (w.front ? 0.0f : handBrake)) * dt, i);
    m.vehicle->setSteeringValue(w.steered ? steerRad : 0.0f, i);
  }
  // Comes last because it casts the wheel rays and applies the suspension and tyre forces from the
  // values just set.
  m.vehicle->updateVehicle(dt);
}

void VehicleBody::AfterStep() {
  Impl& m = *impl_;
  if (!m.vehicle) return;
  const glm::quat carRot = transform().rotation();
  // Both counts are checked because the wheel list can be changed after the vehicle was built.
  for (int i = 0; i < m.vehicle->getNumWheels() && i < static_cast<int>(wheels.size()); ++i) {
    SceneObject* visual = wheels[static_cast<std::size_t>(i)].visual.get();
    if (visual == nullptr) continue;
    btWheelInfo& info = m.vehicle->getWheelInfo(i);
    // Bullet clears the contact flag while it places the wheel; the flag belongs to the last step.
    const bool inContact = info.m_raycastInfo.m_isInContact;
    // False takes the chassis pose of the step itself, not the interpolated one.
    m.vehicle->updateWheelTransform(i, false);
    info.m_raycastInfo.m_isInContact = inContact;
    const glm::vec3 centre = ToGlm(info.m_worldTransform.getOrigin());
    const glm::quat steer = glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0));
    const glm::quat roll = glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0));
    // Read from the right: the built rotation, then the roll about the axle, then the steering,
    // then the car. Rolling before steering keeps the axle turning with the wheel.
    visual->transform().SetPositionAndRotation(centre,
                                               carRot * steer * roll * m.visualBase[static_cast<std::size_t>(i)]);
  }
}

float VehicleBody::speedKmh() const {
  // The reference is empty until the first build, so the speed then comes from the Rigidbody on
  // the object.
  const physics::Rigidbody* rb = impl_->body.get();
  if (rb == nullptr) rb = object().GetComponent<physics::Rigidbody>();
  return rb != nullptr ? glm::length(rb->velocity()) * kKmhPerMs : 0.0f;
}

float VehicleBody::forwardSpeedKmh() const {
  const physics::Rigidbody* rb = impl_->body.get();
  if (rb == nullptr) rb = object().GetComponent<physics::Rigidbody>();
  // Only the part of the velocity along the car's nose counts: 10 m/s forwards is 36, backwards
  // -36, and a purely sideways slide is 0 although speedKmh reports it.
  return rb != nullptr ? glm::dot(rb->velocity(), transform().forward()) * kKmhPerMs : 0.0f;
}

// The answer dates from the last step. An index out of range or a vehicle not yet built reads as
// not on the ground.
bool VehicleBody::wheelOnGround(int i) const {
  if (!impl_->vehicle || i < 0 || i >= impl_->vehicle->getNumWheels()) return false;
  return impl_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
}

float VehicleBody::steerAngleDegrees(int i) const {
  if (!impl_->vehicle || i < 0 || i >= impl_->vehicle->getNumWheels()) return 0.0f;
  return glm::degrees(impl_->vehicle->getWheelInfo(i).m_steering);
}

float VehicleBody::wheelRollRadians(int i) const {
  if (!impl_->vehicle || i < 0 || i >= impl_->vehicle->getNumWheels()) return 0.0f;
  // Bullet keeps adding to this angle, so it grows past a full turn.
  return impl_->vehicle->getWheelInfo(i).m_rotation;
}

// Without a chassis the result is a default state. With a chassis but no vehicle the wheel list
// stays empty, and RestoreState refuses such a state for a car with wheels.
VehicleState VehicleBody::CaptureState() const {
  VehicleState out;
  const physics::Rigidbody* rb = impl_->body.get();
  const btRigidBody* chassis = rb != nullptr ? rb->bullet() : nullptr;
  if (chassis == nullptr) return out;
  const btTransform& pose = chassis->getWorldTransform();
  // Rows come first, so frame[5] is row 1, column 2. The origin stored after them is that of the
  // Bullet body, which is the centre of mass and not the car's root.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out.frame[static_cast<std::size_t>(r * 3 + c)] = pose.getBasis()[r][c];
  for (int i = 0; i < 3; ++i) out.frame[static_cast<std::size_t>(9 + i)] = pose.getOrigin()[i];
  out.velocityWS = ToGlm(chassis->getLinearVelocity());
  out.angularVelocityWS = ToGlm(chassis->getAngularVelocity());
  // Sleep state and timer are part of the state, so a restored car falls asleep at the same point
  // as the captured one would.
  out.activation = chassis->getActivationState();
  out.deactivationTime = chassis->getDeactivationTime();
  if (impl_->vehicle) {
    for (int i = 0; i < impl_->vehicle->getNumWheels(); ++i) {
      const btWheelInfo& w = impl_->vehicle->getWheelInfo(i);
      out.wheelSpin.push_back(w.m_rotation);
      out.wheelSpin.push_back(w.m_deltaRotation);
    }
  }
  return out;
}

// Unlike Teleport, this leaves the teleport count alone, so the CarController does not go back to
// holding the car.
bool VehicleBody::RestoreState(const VehicleState& state) {
  Impl& m = *impl_;
  if (!m.vehicle && !Build()) return false;  // not in a world yet: its first step builds it
  // Each wheel stores two numbers, its angle and its last change. The check precedes every write
  // to the chassis, so a state that does not fit leaves the car where it was.
  if (state.wheelSpin.size() != static_cast<std::size_t>(m.vehicle->getNumWheels()) * 2) {
    engine().log().Warn("physics",
                        "VehicleBody on '{}': a state for {} wheels does not fit a car with {}; not restored",
                        object().name(), state.wheelSpin.size() / 2, m.vehicle->getNumWheels());
    return false;
  }
  btRigidBody& chassis = *m.chassis;
  btTransform pose;
  pose.getBasis().setValue(state.frame[0], state.frame[1], state.frame[2], state.frame[3], state.frame[4],
                           state.frame[5], state.frame[6], state.frame[7], state.frame[8]);
  pose.setOrigin(btVector3(state.frame[9], state.frame[10], state.frame[11]));
  // Velocities first: placing the body copies them into its interpolation state, and it also turns
  // the inverse inertia into world space for the new orientation, as a step's integration does.
  chassis.setLinearVelocity(ToBt(state.velocityWS));
  chassis.setAngularVelocity(ToBt(state.angularVelocityWS));
  chassis.setCenterOfMassTransform(pose);
  chassis.clearForces();
  // Forced because Bullet's plain setter ignores the request while the body is in one of its
  // disabled states.
  chassis.forceActivationState(state.activation);
  chassis.setDeactivationTime(state.deactivationTime);
  for (int i = 0; i < m.vehicle->getNumWheels(); ++i) {
    btWheelInfo& w = m.vehicle->getWheelInfo(i);
    w.m_rotation = state.wheelSpin[static_cast<std::size_t>(i) * 2];
    w.m_deltaRotation = state.wheelSpin[static_cast<std::size_t>(i) * 2 + 1];
  }
  m.body->AcceptPhysicsPose();
  return true;
}

void VehicleBody::Teleport(const glm::vec3& positionWS, const glm::quat& rotationWS) {
  // One sum is enough to test: a NaN or an infinity in any component makes the total non-finite. A
  // near-zero quaternion is refused because it cannot be normalised.
  if (!std::isfinite(positionWS.x + positionWS.y + positionWS.z) ||
      !std::isfinite(rotationWS.x + rotationWS.y + rotationWS.z + rotationWS.w) || glm::length(rotationWS) < 1e-6f) {
    engine().log().Warn("physics", "VehicleBody on '{}': teleport to a non-finite pose ignored", object().name());
    return;
  }
  // Counted only once the pose is accepted. The CarController compares this number each frame and
  // holds the car when it differs.
  ++teleportCount_;
  transform().SetPositionAndRotation(positionWS, glm::normalize(rotationWS));
  if (auto* rb = object().GetComponent<physics::Rigidbody>()) {
    if (btRigidBody* chassis = rb->bullet()) {
      const glm::vec3 com = rb->centerOfMass * transform().lossyScale();
      const glm::quat q = transform().rotation();
      // The Bullet body sits at the centre of mass, so the offset is turned with the car before it
      // is added to the position.
      const btTransform pose(ToBt(q), ToBt(transform().position() + q * com));
      chassis->setWorldTransform(pose);
      // Without this, interpolation would still start from the old place.
      chassis->setInterpolationWorldTransform(pose);
      chassis->setLinearVelocity(btVector3(0, 0, 0));
      chassis->setAngularVelocity(btVector3(0, 0, 0));
      chassis->clearForces();
      // A parked car may be asleep, and BeforeStep leaves sleeping cars alone; unless woken, it
      // could hang in the air at the new place.
      chassis->activate(true);
    }
  }
  if (impl_->vehicle) {
    // The springs still carry the compression from the old ground, which would push the car at the
    // new one.
    impl_->vehicle->resetSuspension();
    for (int i = 0; i < impl_->vehicle->getNumWheels(); ++i) {
      // Stops the wheel's spin but keeps its angle, so the tyre does not visibly jump.
      impl_->vehicle->getWheelInfo(i).m_deltaRotation = 0;
      impl_->vehicle->updateWheelTransform(i, false);
    }
  }
}

}  // namespace platform::vehicle
