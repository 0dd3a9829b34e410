// PhysicsWorld: one scene's Bullet world — placement of colliders (standalone or in a body's
// compound), the fixed step with its Transform sync, and the trigger / collision events worked out
// from the contact manifolds after the step. Depends on Bullet, core and the physics components.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics {

using namespace bridge;

namespace {

// Which pairs the broadphase hands to the narrowphase: the layer matrix, then only pairs where
// something can happen (statics never test against statics, triggers never against triggers, a
// body never against its own parts, ray-cast-only colliders never against anything).
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both sides must accept each other. A ray-cast-only collider is added with mask 0, so it
    // already fails here.
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
      return false;
    // Bullet stores the collision object itself as the client pointer of its proxy, which makes
    // this cast valid.
    const ObjectInfo a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ObjectInfo b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a.rayOnly || b.rayOnly) return false;
    if (a.trigger && b.trigger) return false;
    if (a.body != nullptr && a.body == b.body) return false;
    // This also covers a trigger without a body: it reports bodies that enter it, but never plain
    // static colliders.
    if (a.body == nullptr && b.body == nullptr) return false;
    // Kinematic or attached parts against static solids: nothing would respond.
    if (!a.dynamic && !b.dynamic && !a.trigger && !b.trigger) return false;
    return true;
  }
};

// The array holds x, y, z, w, while glm's constructor takes w first.
glm::quat QuatOf(const float q[4]) { return glm::quat(q[3], q[0], q[1], q[2]); }
void StoreQuat(float out[4], const glm::quat& q) {
  out[0] = q.x;
  out[1] = q.y;
  out[2] = q.z;
  out[3] = q.w;
}

btTransform TransformOf(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// Behaviours on the collider's object, plus on its body's object when that is another one.
std::vector<Ref<Behaviour>> ReceiversOf(Collider& c) {
  // The list is complete before any handler runs, so a handler may add or remove components
  // without disturbing the walk. The references let DeliverOne notice a behaviour that has gone
  // since.
  std::vector<Ref<Behaviour>> out;
  auto add = [&](SceneObject& o) {
    for (const auto& comp : o.components())
      if (auto* b = dynamic_cast<Behaviour*>(comp.get())) out.emplace_back(*b);
  };
  add(c.object());
  if (Rigidbody* body = c.attachedRigidbody(); body != nullptr && &body->object() != &c.object()) add(body->object());
  return out;
}

}  // namespace

struct PhysicsWorld::Impl {
  // Declared in creation order; destroyed in reverse.
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  // Holds plain pointers to the four objects above, so it has to be declared after them and
  // destroyed before them.
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  PairFilter filter;
};

PhysicsWorld::PhysicsWorld(PhysicsSystem& system, Scene& scene)
    : system_(&system), scene_(&scene), impl_(std::make_unique<Impl>()) {
  // Bullet's pools start with room for 4096 contact manifolds and pair algorithms (some 4 MB); a
  // scene touches a few dozen at a time, and past the pool Bullet takes more from the heap.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  impl_->config = std::make_unique<btDefaultCollisionConfiguration>(info);
  impl_->dispatcher = std::make_unique<btCollisionDispatcher>(impl_->config.get());
  impl_->broadphase = std::make_unique<btDbvtBroadphase>();
  impl_->solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  impl_->world = std::make_unique<btDiscreteDynamicsWorld>(impl_->dispatcher.get(), impl_->broadphase.get(),
                                                           impl_->solver.get(), impl_->config.get());
  impl_->world->setGravity(btVector3(0, -9.81f, 0));
  // Bullet asks this filter when two bounds start to overlap, not on each step. A change of layer
  // or flags therefore has no effect on a cached pair until the object is removed and added again.
  impl_->world->getPairCache()->setOverlapFilterCallback(&impl_->filter);
  // Static colliders sleep; their bounds are refreshed only when they move.
  impl_->world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (scene unloading) just leave it, without events.
  for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) RemoveBody(*b, false);
  // Comes after the bodies, because RemoveBody turns their active parts into standalone colliders
  // that this loop then takes out. Both loops walk copies, since removal erases from the member
  // lists.
  for (Collider* c : std::vector<Collider*>(standalone_)) RemoveCollider(*c, false);
}

PhysicsWorld& PhysicsWorld::For(Scene& scene) {
  Engine& engine = scene.engine();
  PhysicsSystem* system = PhysicsSystem::Of(engine);
  if (system == nullptr) {
    engine.log().Info("physics", "no physics module installed; installing one for scene '{}'", scene.name());
    system = &PhysicsSystem::Install(engine);
  }
  // Install may already have made this world while adopting live components; WorldFor then returns
  // that one.
  return system->WorldFor(scene);
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return *impl_->world; }

std::uint32_t PhysicsWorld::filterMaskFor(int layer) const { return system_->layerMask(layer); }

// ---- placement ----------------------------------------------------------------------------------

namespace {
// Keeps the layer usable as a shift count for the group bit: layer 40 or -1 becomes 0. It is
// silent because FlushPending warns when the collider is built.
int ClampLayer(SceneObject& o) {
  const int layer = o.layer();
  return (layer >= 0 && layer < PhysicsSystem::kLayerCount) ? layer : 0;
}

// The nearest Rigidbody in a world on the object or an ancestor.
Rigidbody* OwningBody(SceneObject& o) {
  // A body that is in no world is passed over and the search goes on upwards, so a collider can
  // belong to a body further up the hierarchy.
  for (Transform* t = &o.transform(); t != nullptr; t = t->parent())
    if (auto* b = t->object().GetComponent<Rigidbody>(); b != nullptr && b->world() != nullptr) return b;
  return nullptr;
}
}  // namespace

void PhysicsWorld::AddCollider(Collider& c) {
  // A collider is in one world at a time. To change worlds it must first leave the old one through
  // RemoveCollider or Release.
  if (c.world_ != nullptr) return;
  // Built at the next step or ray cast, so fields set right after AddComponent count.
  c.world_ = this;
  pendingColliders_.push_back(&c);
}

void PhysicsWorld::FlushPending() {
  std::vector<Collider*> pending;
  // Swapped out first, so a collider queued while this loop runs waits for the next flush and
  // cannot invalidate the iteration.
  pending.swap(pendingColliders_);
  for (Collider* c : pending) {
    // An entry can be out of date: two calls of Rebuild before a step queue the same collider
    // twice, and the second entry finds the shape already made.
    if (c->world_ != this || c->shape_) continue;
    const int layer = c->object().layer();
    if (layer < 0 || layer >= PhysicsSystem::kLayerCount)
      scene_->engine().log().Warn("physics", "'{}' has layer {} (valid: 0..31); using layer 0", c->object().name(),
                                  layer);
    c->shape_ = c->CreateShape(c->object().transform().lossyScale());
    if (!c->shape_) {
      // With no world set, the collider counts as outside and Rebuild does nothing for it; it has
      // to pass through AddCollider again.
      c->world_ = nullptr;  // CreateShape logged why
      continue;
    }
    PlaceCollider(*c);
  }
  // Bodies are rebuilt once after all placements, so a body that gains five colliders in one flush
  // gets one new compound, not five.
  FlushDirtyBodies();
}

void PhysicsWorld::PlaceCollider(Collider& c) {
  Rigidbody* body = OwningBody(c.object());
  c.attachedBody_ = body;
  // Triggers, ray-cast-only colliders and meshes under a body stay separate objects, but keep
  // `attachedBody_` so that the body can still be found from them.
  if (body != nullptr && !c.isTrigger && !c.rayCastOnly && c.canBePartOfBody()) {
    c.inCompound_ = true;
    body->children_.push_back(&c);
    body->shapeDirty_ = true;
    if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), body) == dirtyBodies_.end()) dirtyBodies_.push_back(body);
    return;
  }
  MakeStandalone(c);
}

void PhysicsWorld::MakeStandalone(Collider& c) {
  c.inCompound_ = false;
  c.object_ = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object_;
  o.setCollisionShape(c.shape_.get());
  o.setUserIndex(kStandaloneCollider);
  o.setUserPointer(&c);
  o.setFriction(c.friction);
  o.setRestitution(c.restitution);
  int flags = o.getCollisionFlags();
  // Bullet still finds contacts for such an object but does not resolve them. Trigger events rely
  // on those contacts.
  if (c.isTrigger || c.rayCastOnly) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // An attached part follows a moving body, so it is kinematic; one without a body is static.
  flags |= c.attachedBody_ != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  o.setCollisionFlags(flags);
  Transform& t = c.object().transform();
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  // The synced pose is that of the object, without `center`, because SyncFromTransforms compares
  // it with the Transform directly.
  c.syncedPosition_ = pos;
  StoreQuat(c.syncedRotation_, rot);
  c.syncedRevision_ = t.worldRevision();
  // `center` is scaled and then rotated with the object. For an unrotated object at (10, 0, 0)
  // with scale 2 and center (0, 1, 0), the shape sits at (10, 2, 0).
  o.setWorldTransform(TransformOf(pos + rot * (c.center * t.lossyScale()), rot));
  c.layer_ = ClampLayer(c.object());
  if (c.attachedBody_ != nullptr) o.setActivationState(DISABLE_DEACTIVATION);
  const int group = static_cast<int>(1u << c.layer_);
  const int mask = c.rayCastOnly ? 0 : static_cast<int>(filterMaskFor(c.layer_));
  impl_->world->addCollisionObject(&o, group, mask);
  // Sleeping objects are left out of Bullet's bounds refresh, so whoever moves this one must call
  // updateSingleAabb, as SyncFromTransforms does.
  if (c.attachedBody_ == nullptr) o.setActivationState(ISLAND_SLEEPING);
  standalone_.push_back(&c);
}

// Takes the collider out of its compound or out of Bullet but keeps `shape_` and `world_`, so that
// PlaceCollider can put the same shape elsewhere. A compound it was part of still points at the
// shape until the body is rebuilt.
void PhysicsWorld::UnplaceCollider(Collider& c) {
  if (c.inCompound_) {
    if (Rigidbody* body = c.attachedBody_) {
      std::erase(body->children_, &c);
      body->shapeDirty_ = true;
      if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), body) == dirtyBodies_.end()) dirtyBodies_.push_back(body);
    }
  } else if (c.object_) {
    impl_->world->removeCollisionObject(c.object_.get());
    c.object_.reset();
    std::erase(standalone_, &c);
  }
  c.inCompound_ = false;
  c.attachedBody_ = nullptr;
}

void PhysicsWorld::RemoveCollider(Collider& c, bool withEvents) {
  if (c.world_ != this) return;
  std::erase(pendingColliders_, &c);
  DropPairsOf(c, withEvents);
  // Read before UnplaceCollider, which clears both fields.
  Rigidbody* body = c.inCompound_ ? c.attachedBody_ : nullptr;
  UnplaceCollider(c);
  // The compound must stop pointing at the shape before it goes.
  if (body != nullptr) RebuildBodyShape(*body);
  c.shape_.reset();
  c.world_ = nullptr;
}

void PhysicsWorld::Release(Collider& c) { RemoveCollider(c, false); }

void PhysicsWorld::RebuildCollider(Collider& c) {
  if (c.world_ != this) return;
  // Trigger exits go out now. If the collider still touches after the rebuild, the next step
  // reports a fresh enter.
  DropPairsOf(c, true);
  Rigidbody* body = c.inCompound_ ? c.attachedBody_ : nullptr;
  UnplaceCollider(c);
  if (body != nullptr) RebuildBodyShape(*body);
  c.shape_.reset();
  c.world_ = nullptr;
  // Only queues the collider: until the next step or ray cast it is in the world but has no shape.
  AddCollider(c);
}

// ---- bodies ---------------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& b) {
  if (b.world_ != nullptr) return;
  b.world_ = this;
  b.compound_ = std::make_unique<btCompoundShape>(true, 0);
  // The zero mass and empty compound are placeholders; RebuildBodyShape at the end sets the real
  // mass, shape and pose and adds the body to Bullet.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.compound_.get());
  b.body_ = std::make_unique<btRigidBody>(info);
  b.body_->setUserIndex(kBody);
  b.body_->setUserPointer(&b);
  bodies_.push_back(&b);
  // Colliders below that joined before the body now become its parts (or attached standalone parts).
  std::vector<Collider*> adopt;
  std::vector<Transform*> stack{&b.object().transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // Colliders still waiting to be built are left out; PlaceCollider finds their body when they
    // are flushed.
    for (Collider* c : t->object().GetComponents<Collider>())
      if (c->world_ == this && c->shape_) adopt.push_back(c);
    for (Transform* child : t->children()) stack.push_back(child);
  }
  for (Collider* c : adopt) {
    // A collider below a nearer body keeps that one. Only colliders whose nearest body has changed
    // are moved.
    if (OwningBody(c->object()) == c->attachedBody_) continue;
    UnplaceCollider(*c);
    PlaceCollider(*c);
  }
  b.shapeDirty_ = true;
  RebuildBodyShape(b);
}

void PhysicsWorld::RebuildBodyShape(Rigidbody& b) {
  if (b.world_ != this || !b.body_) return;
  btRigidBody& rb = *b.body_;
  const bool wasInWorld = rb.getBroadphaseHandle() != nullptr;
  // Taken out while shape, mass, flags and layer change, because Bullet sorts bodies and fixes
  // their filter when they are added. Removal also drops the contacts cached for the old shape.
  if (wasInWorld) impl_->world->removeRigidBody(&rb);

  Transform& bt = b.object().transform();
  const glm::vec3 bodyPos = bt.position();
  const glm::quat bodyRot = bt.rotation();
  const glm::quat inv = glm::inverse(bodyRot);
  // Bullet puts a body's origin at its centre of mass, so this scaled offset is subtracted from
  // each child below and added to the body's pose. `comUsed_` keeps it for the syncs.
  const glm::vec3 com = b.centerOfMass * bt.lossyScale();

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children_.size()));
  float friction = 0.6f, restitution = 0.0f;
  for (std::size_t i = 0; i < b.children_.size(); ++i) {
    Collider& c = *b.children_[i];
    Transform& ct = c.object().transform();
    const glm::quat cr = ct.rotation();
    const glm::vec3 cp = ct.position() + cr * (c.center * ct.lossyScale());
    // Child position in the body's axes, relative to the centre of mass. With a centre of mass at
    // (0, -0.5, 0), a collider at the body's own origin ends up at (0, 0.5, 0).
    const glm::vec3 local = inv * (cp - bodyPos) - com;
    compound->addChildShape(TransformOf(local, inv * cr), c.shape_.get());
    // A Bullet body has one friction and one restitution, so those of the first child count for
    // the whole compound.
    if (i == 0) {
      friction = c.friction;
      restitution = c.restitution;
    }
  }
  rb.setCollisionShape(compound.get());
  b.compound_ = std::move(compound);  // the old compound goes after the body stopped using it
  b.comUsed_ = com;

  // Zero mass is Bullet's mark for a body that forces do not move. Positive masses below 0.001 are
  // raised to it as well, without the warning.
  const float mass = b.isKinematic ? 0.0f : std::max(b.mass, 1e-3f);
  if (!b.isKinematic && b.mass <= 0.0f)
    scene_->engine().log().Warn("physics", "Rigidbody on '{}' has mass {}; using 0.001 kg", b.object().name(), b.mass);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    // Without colliders there is no shape to compute from, so the inertia of a solid sphere of
    // radius 1 is used: mass 10 gives 4 on each axis. Zero inertia would keep the body from
    // turning under torque.
    if (b.children_.empty())
      inertia = btVector3(1, 1, 1) * (0.4f * mass);
    else
      b.compound_->calculateLocalInertia(mass, inertia);
  }
  rb.setMassProps(mass, inertia);
  rb.updateInertiaTensor();
  rb.setFriction(friction);
  rb.setRestitution(restitution);
  rb.setDamping(std::clamp(b.drag, 0.0f, 1.0f), std::clamp(b.angularDrag, 0.0f, 1.0f));
  // Must follow setMassProps, which marks a body of mass 0 as static. Both flags are cleared and
  // kinematic is set again where it applies.
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  const btTransform pose = TransformOf(bodyPos + bodyRot * com, bodyRot);
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  // Remembering this pose keeps the next SyncFromTransforms from taking it for a move made from
  // outside.
  b.lastPosition_ = bodyPos;
  b.lastRotation_ = bodyRot;
  b.layer_ = ClampLayer(b.object());
  impl_->world->addRigidBody(&rb, static_cast<int>(1u << b.layer_), static_cast<int>(filterMaskFor(b.layer_)));
  // Has to come after addRigidBody, which gives the body the world's gravity.
  if (!b.useGravity) rb.setGravity(btVector3(0, 0, 0));
  // A kinematic body must stay awake to follow its Transform. For a dynamic one the state is
  // forced, since the ordinary setter cannot leave DISABLE_DEACTIVATION, which remains if the body
  // was kinematic before.
  if (b.isKinematic)
    rb.setActivationState(DISABLE_DEACTIVATION);
  else
    rb.forceActivationState(ACTIVE_TAG), rb.activate(true);
  b.shapeDirty_ = false;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& b) {
  if (b.world_ != this) return;
  // Copied before the rebuild and put back after it, so a change of settings does not stop a
  // moving body. A kinematic body gets its velocity from its change of pose instead.
  const btVector3 v = b.body_->getLinearVelocity(), w = b.body_->getAngularVelocity();
  RebuildBodyShape(b);
  if (!b.isKinematic) {
    b.body_->setLinearVelocity(v);
    b.body_->setAngularVelocity(w);
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& b, bool withEvents) {
  if (b.world_ != this) return;
  std::erase(dirtyBodies_, &b);
  std::erase(bodies_, &b);
  // Its parts go back to being colliders of their own (static, or of a body further up).
  std::vector<Collider*> parts = b.children_;
  // Triggers, meshes and ray-cast-only colliders attached to this body are not in `children_`, so
  // they are gathered from the standalone list.
  for (Collider* c : standalone_)
    if (c->attachedBody_ == &b) parts.push_back(c);
  if (b.body_->getBroadphaseHandle() != nullptr) impl_->world->removeRigidBody(b.body_.get());
  b.world_ = nullptr;  // OwningBody must not find it any more
  for (Collider* c : parts) {
    DropPairsOf(*c, withEvents);
    // UnplaceCollider is avoided for compound parts: it would put this body back on the dirty list
    // it was erased from above, leaving a pointer there after the body is gone.
    if (c->inCompound_) {
      c->inCompound_ = false;
      c->attachedBody_ = nullptr;
    } else {
      UnplaceCollider(*c);
    }
    // The shape is reused as it is. A body further up that receives the part is marked dirty and
    // rebuilt at the next flush.
    if (c->isActiveAndEnabled() && c->world_ == this) PlaceCollider(*c);
  }
  b.children_.clear();
  b.body_.reset();
  b.compound_.reset();
}

void PhysicsWorld::Release(Rigidbody& b) { RemoveBody(b, false); }

void PhysicsWorld::FlushDirtyBodies() {
  std::vector<Rigidbody*> dirty;
  dirty.swap(dirtyBodies_);
  for (Rigidbody* b : dirty)
    if (b->world_ == this && b->shapeDirty_) RebuildBodyShape(*b);
}

void PhysicsWorld::RefreshFilters() {
  for (Collider* c : standalone_) {
    // Removing and adding again makes Bullet drop the cached pairs and ask the filter anew with
    // the current masks.
    impl_->world->removeCollisionObject(c->object_.get());
    const int mask = c->rayCastOnly ? 0 : static_cast<int>(filterMaskFor(c->layer_));
    impl_->world->addCollisionObject(c->object_.get(), static_cast<int>(1u << c->layer_), mask);
  }
  // A body may now be listed twice; its second entry is skipped because the first rebuild clears
  // the flag.
  for (Rigidbody* b : bodies_) b->shapeDirty_ = true, dirtyBodies_.push_back(b);
  FlushDirtyBodies();
}

// ---- the step -------------------------------------------------------------------------------------

int PhysicsWorld::AddStepHooks(std::function<void(float)> before, std::function<void(float)> after) {
  // Either function may be empty, as Step checks before calling. The returned id is what
  // RemoveStepHooks takes.
  hooks_.push_back({nextHookId_, std::move(before), std::move(after)});
  return nextHookId_++;
}

void PhysicsWorld::RemoveStepHooks(int id) {
  std::erase_if(hooks_, [id](const Hooks& h) { return h.id == id; });
}

void PhysicsWorld::SyncFromTransforms(float dt) {
  for (Collider* c : standalone_) {
    Transform& t = c->object().transform();
    const int layer = ClampLayer(c->object());
    if (layer != c->layer_) {
      c->layer_ = layer;
      impl_->world->removeCollisionObject(c->object_.get());
      const int mask = c->rayCastOnly ? 0 : static_cast<int>(filterMaskFor(layer));
      impl_->world->addCollisionObject(c->object_.get(), static_cast<int>(1u << layer), mask);
      if (c->attachedBody_ == nullptr) c->object_->setActivationState(ISLAND_SLEEPING);
    }
    if (t.worldRevision() == c->syncedRevision_) continue;  // not moved since the last sync
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();
    c->syncedRevision_ = t.worldRevision();
    // The revision can differ while the pose is the same; then Bullet's object and its bounds stay
    // as they are.
    if (pos == c->syncedPosition_ && rot == QuatOf(c->syncedRotation_)) continue;
    c->syncedPosition_ = pos;
    StoreQuat(c->syncedRotation_, rot);
    c->object_->setWorldTransform(TransformOf(pos + rot * (c->center * t.lossyScale()), rot));
    impl_->world->updateSingleAabb(c->object_.get());
  }
  for (Rigidbody* b : bodies_) {
    btRigidBody& rb = *b->body_;
    Transform& t = b->object().transform();
    if (b->isKinematic) {
      if (b->movePosition_ || b->moveRotation_) {
        // A target given for only position or only rotation keeps the other part as it is. Each
        // target is used once, and the comparison below then passes the new pose on to Bullet.
        t.SetPositionAndRotation(b->movePosition_.value_or(t.position()), b->moveRotation_.value_or(t.rotation()));
        b->movePosition_.reset();
        b->moveRotation_.reset();
      }
    }
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();
    // WriteBackPoses stores what it wrote, so a difference here means that something else moved
    // the Transform.
    if (pos == b->lastPosition_ && rot == b->lastRotation_) continue;
    const btTransform pose = TransformOf(pos + rot * b->comUsed_, rot);
    if (b->isKinematic) {
      // Bullet derives the kinematic velocity from the last pose to this one.
      rb.setWorldTransform(pose);
    } else {
      // A dynamic body is teleported: both transforms take the new pose so that Bullet sees no
      // motion between them, the velocity is kept, and the body is woken to react to its new
      // surroundings.
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      rb.activate(true);
    }
    impl_->world->updateSingleAabb(&rb);
    b->lastPosition_ = pos;
    b->lastRotation_ = rot;
  }
  (void)dt;
}

void PhysicsWorld::WriteBackPoses() {
  for (Rigidbody* b : bodies_) {
    // A sleeping body has not moved, so its Transform is left alone and its world revision does
    // not change needlessly.
    if (b->isKinematic || !b->body_->isActive()) continue;
    const btTransform& pose = b->body_->getWorldTransform();
    const glm::quat rot = ToGlm(pose.getRotation());
    // Undoes the centre of mass offset: with `comUsed_` (0, -0.5, 0), no rotation and Bullet's
    // origin at height 1.5, the object is at height 2.
    const glm::vec3 pos = ToGlm(pose.getOrigin()) - rot * b->comUsed_;
    Transform& t = b->object().transform();
    t.SetPositionAndRotation(pos, rot);
    // Read back from the Transform, not copied from `pos` and `rot`: conversion through a parent
    // can round, and the exact comparison in the next sync would then see a move.
    b->lastPosition_ = t.position();
    b->lastRotation_ = t.rotation();
  }
}

void PhysicsWorld::Step(float dt) {
  // Written as a negation so that NaN is refused too.
  if (!(dt > 0.0f) || !std::isfinite(dt)) {
    scene_->engine().log().Warn("physics", "step of {} s skipped (needs a positive time)", dt);
    return;
  }
  ++stepCount_;
  // The order matters: new colliders are built before the hooks run, the hooks run before the sync
  // so that Transforms they move count in this step, and poses are written back before the after
  // hooks and events see them.
  FlushPending();
  for (std::size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].before) hooks_[i].before(dt);
  SyncFromTransforms(dt);
  stepping_ = true;
  // With 0 substeps Bullet advances once by exactly `dt`, without its own accumulator or
  // interpolation.
  impl_->world->stepSimulation(dt, 0);
  stepping_ = false;
  WriteBackPoses();
  for (std::size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].after) hooks_[i].after(dt);
  CollectEvents();
  DeliverEvents();
}

// ---- events ---------------------------------------------------------------------------------------

namespace {
// For a body, `part` is the child index within its compound, which tells which of its colliders
// was touched. Null means that no collider can be named, and callers skip the contact.
Collider* ColliderOf(const btCollisionObject* o, int part) {
  const ObjectInfo info = InfoOf(o);
  if (info.collider != nullptr) return info.collider;
  if (info.body == nullptr) return nullptr;
  return info.body->partCollider(part);
}

glm::vec3 VelocityAt(const btCollisionObject* o, const btVector3& point) {
  // An object that is not a rigid body counts as standing still. Bullet expects the point relative
  // to the centre of mass.
  if (const btRigidBody* rb = btRigidBody::upcast(o))
    return ToGlm(rb->getVelocityInLocalPoint(point - rb->getCenterOfMassPosition()));
  return glm::vec3(0.0f);
}
}  // namespace

void PhysicsWorld::CollectEvents() {
  btCollisionDispatcher& dispatcher = *impl_->dispatcher;
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    // The deepest point speaks for the pair.
    int best = 0;
    for (int p = 1; p < points; ++p)
      if (m->getContactPoint(p).getDistance() < m->getContactPoint(best).getDistance()) best = p;
    const btManifoldPoint& pt = m->getContactPoint(best);
    Collider* c0 = ColliderOf(m->getBody0(), pt.m_index0);
    Collider* c1 = ColliderOf(m->getBody1(), pt.m_index1);
    if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
    const bool trigger = c0->isTrigger || c1->isTrigger;
    // Ordered by address, so the pair has one key whichever side Bullet lists first.
    const PairKey key = c0 < c1 ? PairKey{c0, c1} : PairKey{c1, c0};
    auto [it, added] = pairs_.try_emplace(key);
    it->second.seenStep = stepCount_;
    // A pair already known is only marked as seen in this step; enter events are queued on the
    // first touch alone.
    if (!added) continue;
    it->second.a = Ref<Collider>(*c0);
    it->second.b = Ref<Collider>(*c1);
    it->second.trigger = trigger;
    if (trigger) {
      events_.push_back({PendingEvent::Kind::TriggerEnter, Ref<Collider>(*c0), Ref<Collider>(*c1)});
      events_.push_back({PendingEvent::Kind::TriggerEnter, Ref<Collider>(*c1), Ref<Collider>(*c0)});
    } else {
      // normalWorldOnB points from body1 towards body0.
      const glm::vec3 n = ToGlm(pt.m_normalWorldOnB);
      const glm::vec3 p = ToGlm(pt.getPositionWorldOnB());
      const float speed = glm::length(VelocityAt(m->getBody0(), pt.getPositionWorldOnA()) -
                                      VelocityAt(m->getBody1(), pt.getPositionWorldOnB()));
      events_.push_back({PendingEvent::Kind::CollisionEnter, Ref<Collider>(*c0), Ref<Collider>(*c1), p, n, speed});
      // Each side gets its own event. The normal is flipped for the second so that it again points
      // from the other collider towards the receiver.
      events_.push_back({PendingEvent::Kind::CollisionEnter, Ref<Collider>(*c1), Ref<Collider>(*c0), p, -n, speed});
    }
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    // Pairs not seen in this step have parted: one last marked in step 41 is dropped in step 42.
    // Only triggers report that; a collision just ends.
    if (it->second.seenStep == stepCount_) {
      ++it;
      continue;
    }
    if (it->second.trigger) {
      events_.push_back({PendingEvent::Kind::TriggerExit, it->second.a, it->second.b});
      events_.push_back({PendingEvent::Kind::TriggerExit, it->second.b, it->second.a});
    }
    it = pairs_.erase(it);
  }
}

namespace {
void DeliverOne(Collider& self, Collider& other, int kind, const Collision* collision) {
  for (const Ref<Behaviour>& r : ReceiversOf(self)) {
    Behaviour* b = r.get();
    // Checked before each call, since an earlier handler may have destroyed or disabled this
    // behaviour.
    if (b == nullptr || !b->isActiveAndEnabled()) continue;
    if (kind == 0)
      b->OnTriggerEnter(other);
    else if (kind == 1)
      b->OnTriggerExit(other);
    else
      b->OnCollisionEnter(*collision);
  }
}
}  // namespace

void PhysicsWorld::DeliverEvents() {
  std::vector<PendingEvent> events;
  // The queue is emptied before any handler runs, so nothing a handler does can disturb the loop.
  events.swap(events_);
  for (const PendingEvent& e : events) {
    Collider* self = e.self.get();
    Collider* other = e.other.get();
    if (self == nullptr || other == nullptr) continue;
    if (e.kind == PendingEvent::Kind::TriggerExit) {
      // Exits of colliders that left the world were delivered when they left.
      DeliverOne(*self, *other, 1, nullptr);
      continue;
    }
    // An enter is stale when either side has left the world since.
    if (self->world_ != this || other->world_ != this) continue;
    if (e.kind == PendingEvent::Kind::TriggerEnter) {
      DeliverOne(*self, *other, 0, nullptr);
    } else {
      Collision c;
      c.collider = other;
      c.object = &other->object();
      c.rigidbody = other->attachedRigidbody();
      c.point = e.point;
      c.normal = e.normal;
      c.relativeSpeed = e.relativeSpeed;
      DeliverOne(*self, *other, 2, &c);
    }
  }
}

void PhysicsWorld::DropPairsOf(const Collider& c, bool withEvents) {
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits;  // survivor, leaver
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.a != &c && it->first.b != &c) {
      ++it;
      continue;
    }
    // Exits are only collected here and delivered after the loop, because a handler may remove
    // other colliders and so change `pairs_`. Only the side that stays is told.
    if (it->second.trigger && withEvents) {
      const bool aLeaves = it->second.a.get() == &c;
      exits.emplace_back(aLeaves ? it->second.b : it->second.a, aLeaves ? it->second.a : it->second.b);
    }
    it = pairs_.erase(it);
  }
  // Delivered now, while the leaving collider still exists: a destroyed one would be gone by the
  // next step.
  for (auto& [survivor, leaver] : exits)
    if (Collider* s = survivor.get(); s != nullptr && s->isActiveAndEnabled())
      if (Collider* l = leaver.get()) DeliverOne(*s, *l, 1, nullptr);
}

// ---- ray casts ------------------------------------------------------------------------------------

void PhysicsWorld::CountRayCast() {
  ++rayCastsTotal_;
  system_->CountRayCast();
}

int PhysicsWorld::rayCastsThisFrame() const { return system_->rayCastsThisFrame(); }

std::optional<RaycastHit> PhysicsWorld::RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                std::uint32_t layerMask) {
  CountRayCast();
  const float len = glm::length(direction);
  if (!std::isfinite(len) || len < 1e-6f || !std::isfinite(maxDistance) || maxDistance <= 0.0f ||
      !std::isfinite(origin.x + origin.y + origin.z)) {
    // Only an infinite distance with a usable direction gets here; NaN fails the comparison and is
    // reported below.
    if (!std::isfinite(maxDistance) && maxDistance > 0 && std::isfinite(len) && len >= 1e-6f) {
      // An endless ray: cast over a long but finite distance.
      return RayCast(origin, direction, 1e5f, layerMask);
    }
    scene_->engine().log().Warn("physics", "ray cast ignored: origin ({}, {}, {}), direction ({}, {}, {}), distance {}",
                                origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance);
    return std::nullopt;
  }
  // Lets a ray hit colliders added since the last step. Transforms are not synced here, so
  // existing colliders are tested where the last sync or step left them.
  FlushPending();
  // Normalised so that `maxDistance` is in world units whatever the length of `direction`: (0, -2,
  // 0) with distance 10 reaches 10 units down, not 20.
  const glm::vec3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  FilteredRayCallback cb(from, to, layerMask);
  impl_->world->rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  Collider* collider = ColliderOf(cb.m_collisionObject, cb.hitPart);
  if (collider == nullptr) return std::nullopt;
  RaycastHit hit;
  hit.collider = collider;
  hit.object = &collider->object();
  hit.point = ToGlm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  // The fraction runs from 0 to 1 along the ray: 0.25 of a ray of 40 is a hit at distance 10.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  return hit;
}

std::optional<RaycastHit> RayCast(const Behaviour& from, const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance, std::uint32_t layerMask) {
  // Tests the world of the behaviour's own scene, so one in the persistent scene does not hit
  // colliders of the active scene.
  return PhysicsWorld::For(from.scene()).RayCast(origin, direction, maxDistance, layerMask);
}

std::optional<RaycastHit> RayCast(Engine& engine, const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance, std::uint32_t layerMask) {
  // Only the active scene's world is tested; colliders in the persistent scene's world are not
  // hit.
  return PhysicsWorld::For(engine.activeScene()).RayCast(origin, direction, maxDistance, layerMask);
}

}  // namespace platform::physics
