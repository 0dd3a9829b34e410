/*
 * Runs small scenes through the engine's frame loop and checks where bodies end up, which contact
 * events reach each side and what rays hit. The fixture installs a PhysicsSystem into its own
 * engine, while the two tests that need a clean world per case build another Engine in the loop
 * and install the system there as well. Sixty frames make one second, and expected heights follow
 * from box sizes over a ground surface at y = 0. A collider flag changed after the component was
 * added is followed by Rebuild or by some frames before its effect is checked.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace {

using namespace platform;
using namespace platform::physics;
using testsupport::Box;
using testsupport::ContactLog;

class PhysicsWorldTest : public testsupport::EngineTest {
 protected:
  PhysicsWorldTest() : system(PhysicsSystem::Install(engine)) {}
  PhysicsWorld& world() { return PhysicsWorld::For(scene()); }

  // A weightless ball gliding along +x at `speed`, starting at x.
  SceneObject& Glider(const char* name, float x, float speed) {
    auto& o = scene().CreateObject(name);
    o.transform().SetPosition({x, 0, 0});
    o.AddComponent<SphereCollider>().radius = 0.25f;
    auto& rb = o.AddComponent<Rigidbody>();
    // Without gravity the ball keeps y = 0 and its speed, so its path through a trigger at the
    // origin depends on x alone.
    rb.useGravity = false;
    rb.ApplySettings();
    rb.SetVelocity({speed, 0, 0});
    return o;
  }
  SceneObject& TriggerAtOrigin() {
    auto& t = Box(scene(), "Bay", {0, 0, 0}, {2, 2, 2});
    // Box has already added the collider as a solid one, so Rebuild follows the change of the
    // flag.
    t.GetComponent<BoxCollider>()->isTrigger = true;
    t.GetComponent<BoxCollider>()->Rebuild();
    return t;
  }

  PhysicsSystem& system;
};

TEST_F(PhysicsWorldTest, BoxFallsOntoStaticGroundAndComesToRest) {
  struct Case {
    const char* ground;
    bool mesh;
  } cases[] = {{"triangle mesh", true}, {"box slab", false}};
  // Each case has its own engine, so the two grounds never share a world.
  for (const Case& c : cases) {
    Engine e(testsupport::TestEngineConfig());
    e.log().SetConsoleLevel(spdlog::level::warn);
    PhysicsSystem::Install(e);
    if (c.mesh)
      testsupport::MeshGround(e.activeScene());
    else
      Box(e.activeScene(), "Ground", {0, -0.5f, 0}, {50, 1, 50});
    // Both grounds have their surface at y = 0, the slab because its centre is at -0.5 and its
    // height is 1. A crate of height 1 therefore comes to rest with its centre at 0.5.
    auto& box = Box(e.activeScene(), "Crate", {0, 3, 0}, {1, 1, 1}, 10.0f);
    e.RunFrames(20);
    EXPECT_LT(box.transform().position().y, 2.8f) << c.ground << ": falling";
    e.RunFrames(280);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f) << c.ground;
    EXPECT_LT(glm::length(box.GetComponent<Rigidbody>()->velocity()), 0.05f) << c.ground;
  }
}

TEST_F(PhysicsWorldTest, TriggerEntersAndExitsOncePerPassOnBothSides) {
  auto& bay = TriggerAtOrigin();
  auto& bayLog = bay.AddComponent<ContactLog>();
  // The bay reaches from x = -1 to 1 and the ball has a radius of 0.25, so they overlap while the
  // ball's centre is between -1.25 and 1.25. At 4 units a second from -4 it enters after about 0.7
  // s, is at the centre after 1 s and leaves after about 1.3 s, which puts the two checks on
  // either side of the exit.
  auto& car = Glider("Car", -4, 4);
  auto& carLog = car.AddComponent<ContactLog>();
  engine.RunFrames(60);
  EXPECT_EQ(bayLog.enters, std::vector<std::string>{"Car"});
  EXPECT_EQ(carLog.enters, std::vector<std::string>{"Bay"});
  EXPECT_TRUE(bayLog.exits.empty()) << "still inside after 1 s";
  engine.RunFrames(60);
  EXPECT_EQ(bayLog.exits, std::vector<std::string>{"Car"});
  EXPECT_EQ(carLog.exits, std::vector<std::string>{"Bay"});
  EXPECT_EQ(bayLog.enters.size(), 1u);
  EXPECT_TRUE(bayLog.collisions.empty()) << "a trigger never collides";
  EXPECT_NEAR(car.GetComponent<Rigidbody>()->velocity().x, 4.0f, 1e-3f) << "and never pushes";
}

TEST_F(PhysicsWorldTest, LeavingTheWorldInsideATriggerExits) {
  enum class How { DisableCollider, DeactivateObject, Destroy, DisableTrigger };
  for (How how : {How::DisableCollider, How::DeactivateObject, How::Destroy, How::DisableTrigger}) {
    SCOPED_TRACE(static_cast<int>(how));
    Engine e(testsupport::TestEngineConfig());
    e.log().SetConsoleLevel(spdlog::level::warn);
    PhysicsSystem::Install(e);
    Scene& s = e.activeScene();
    auto& bay = Box(s, "Bay", {0, 0, 0}, {2, 2, 2});
    bay.GetComponent<BoxCollider>()->isTrigger = true;
    auto& bayLog = bay.AddComponent<ContactLog>();
    // The car starts in the middle of the bay and has no gravity, so it would stay inside for
    // good; an exit can only come from the change made in the switch.
    auto& car = Box(s, "Car", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    car.GetComponent<Rigidbody>()->useGravity = false;
    auto& carLog = car.AddComponent<ContactLog>();
    e.RunFrames(2);
    // Stops here if the car never entered, since the exit checks below would then mean nothing.
    ASSERT_EQ(bayLog.enters.size(), 1u);
    switch (how) {
      case How::DisableCollider: car.GetComponent<BoxCollider>()->SetEnabled(false); break;
      case How::DeactivateObject: car.SetActive(false); break;
      case How::Destroy: s.Destroy(car); break;
      case How::DisableTrigger: bay.GetComponent<BoxCollider>()->SetEnabled(false); break;
    }
    e.RunFrames(3);
    // The car's log is read only in this case, where the car has not been destroyed; the other
    // cases look at the bay's log alone, which outlives the car.
    if (how == How::DisableTrigger) {
      EXPECT_EQ(carLog.exits, std::vector<std::string>{"Bay"});
      EXPECT_TRUE(bayLog.exits.empty()) << "the disabled side hears nothing";
      Glider("Late", -3, 6);
      e.RunFrames(60);
      EXPECT_EQ(bayLog.enters.size(), 1u) << "a disabled trigger stops reporting";
    } else {
      EXPECT_EQ(bayLog.exits, std::vector<std::string>{"Car"});
    }
  }
}

TEST_F(PhysicsWorldTest, CollisionEnterOncePerPairPerTouch) {
  testsupport::MeshGround(scene());
  Box(scene(), "Wall", {0, 1, 1.0f}, {40, 2, 0.2f});
  // The crate starts just clear of both surfaces: its underside is at 0.55 - 0.5 = 0.05 above the
  // ground, and its side at 0.45 + 0.4 = 0.85 is 0.05 short of the wall's face at 0.9. Both
  // touches thus begin during the run and are reported as new ones.
  auto& crate = Box(scene(), "Crate", {-8, 0.55f, 0.45f}, {1, 1, 0.8f}, 5.0f);
  // Low friction lets the sideways push of 15 move the crate although it is also pressed against
  // the wall.
  crate.GetComponent<BoxCollider>()->friction = 0.1f;
  auto& log = crate.AddComponent<ContactLog>();
  // Pushed along the wall and into it for a second.
  struct Pusher : Behaviour {
    // The force is added anew each frame: with a mass of 5 it gives 3 along the wall and 6 towards
    // it, less than the pull of gravity, so the ground is reached first.
    void Update() override { object().GetComponent<Rigidbody>()->AddForce({15, 0, 30}); }
  };
  crate.AddComponent<Pusher>();
  engine.RunFrames(60);
  EXPECT_GT(crate.transform().position().x, -7.5f) << "it slid";
  EXPECT_EQ(log.CollisionsWith("Ground"), 1);
  EXPECT_EQ(log.CollisionsWith("Wall"), 1);
  // Without the push the crate slows down and lies still. Only the ground is counted again,
  // because nothing holds the crate against the wall any more.
  crate.GetComponent<Pusher>()->SetEnabled(false);
  engine.RunFrames(180);
  EXPECT_EQ(log.CollisionsWith("Ground"), 1) << "resting contact does not re-enter";
  ASSERT_FALSE(log.hits.empty());
  const Collision& first = log.hits.front();
  // The checks on `first` hold for the ground only, so the order of the two touches is confirmed
  // before them.
  ASSERT_EQ(log.collisions.front(), "Ground");
  EXPECT_GT(first.normal.y, 0.9f) << "the ground's normal points at the crate";
  EXPECT_GT(first.relativeSpeed, 0.0f);
  // MeshGround adds no Rigidbody, so the contact has none to name for the other side.
  EXPECT_EQ(first.rigidbody, nullptr);
}

TEST_F(PhysicsWorldTest, RayCastFindsNearestSolidCollider) {
  Box(scene(), "Near", {0, 0, 5}, {1, 1, 1});
  Box(scene(), "Far", {0, 0, 10}, {1, 1, 1});
  auto& ghost = Box(scene(), "Ghost", {0, 0, 2}, {1, 1, 1});
  ghost.GetComponent<BoxCollider>()->isTrigger = true;
  // No frame runs before the ray casts below, so each flag change in this test is followed by
  // Rebuild.
  ghost.GetComponent<BoxCollider>()->Rebuild();
  auto& marking = Box(scene(), "Marking", {3, 0, 0}, {1, 0.02f, 1});
  marking.GetComponent<BoxCollider>()->rayCastOnly = true;
  marking.GetComponent<BoxCollider>()->Rebuild();

  // The direction has length 2 on purpose: the near face is at 5 - 0.5 = 4.5, and the distance
  // must come out as 4.5 and not as 2.25 multiples of the direction. The ghost's face at 1.5 would
  // be hit first if triggers counted.
  auto hit = world().RayCast({0, 0, 0}, {0, 0, 2}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Near") << "triggers are not hit";
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  EXPECT_FALSE(world().RayCast({0, 0, 0}, {0, 0, 1}, 4.0f)) << "short of it";
  EXPECT_FALSE(world().RayCast({0, 0, 0}, {0, 1, 0}, 100)) << "nothing up there";
  auto down = world().RayCast({3, 1, 0}, {0, -1, 0}, 5);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->object->name(), "Marking") << "ray-cast-only colliders are seen by rays";
  EXPECT_EQ(down->collider, marking.GetComponent<BoxCollider>());
}

TEST_F(PhysicsWorldTest, RayCastOnlyColliderNeverTouchesBodies) {
  testsupport::MeshGround(scene());
  // The marking fills the heights from 0.25 to 0.35, right where the crate comes to rest. If it
  // were solid, the crate would stop at 0.35 + 0.5 = 0.85 instead of 0.5.
  auto& marking = Box(scene(), "Marking", {0, 0.3f, 0}, {4, 0.1f, 4});
  marking.GetComponent<BoxCollider>()->rayCastOnly = true;
  auto& markLog = marking.AddComponent<ContactLog>();
  auto& crate = Box(scene(), "Crate", {0, 2, 0}, {1, 1, 1}, 5.0f);
  engine.RunFrames(120);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f) << "fell through the marking onto the ground";
  EXPECT_TRUE(markLog.collisions.empty());
  EXPECT_TRUE(markLog.enters.empty());
}

TEST_F(PhysicsWorldTest, RayCastsAreCountedPerFrame) {
  Box(scene(), "Wall", {0, 0, 5}, {1, 1, 1});
  struct Caster : Behaviour {
    int perFrame = 0;
    std::vector<int> seen;
    void Update() override {
      for (int i = 0; i < perFrame; ++i) physics::RayCast(*this, {0, 0, 0}, {0, 0, 1}, 10);
      // Read after this frame's casts, so the value holds them; the 0 seen in the fourth frame
      // shows that the count starts again with each frame.
      seen.push_back(PhysicsWorld::For(scene()).rayCastsThisFrame());
    }
  };
  auto& caster = scene().CreateObject("Caster").AddComponent<Caster>();
  caster.perFrame = 4;
  engine.RunFrames(3);
  caster.perFrame = 0;
  engine.RunFrames(1);
  EXPECT_EQ(caster.seen, (std::vector<int>{4, 4, 4, 0}));
  // Three frames of four casts make 12. The world's total and the system's agree because only this
  // one world casts rays.
  EXPECT_EQ(world().rayCastsTotal(), 12);
  EXPECT_EQ(system.rayCastsTotal(), 12);
}

TEST_F(PhysicsWorldTest, BadRayAndBadShapeAreLoggedNotFatal) {
  LogCapture capture(engine.log());
  // A height of 0 makes the box a shape without volume, which must be kept out of the world and
  // logged with the object's name.
  auto& flat = Box(scene(), "Flat", {0, 0, 0}, {1, 0, 1});
  auto& empty = scene().CreateObject("Empty");
  auto& noMesh = empty.AddComponent<MeshCollider>();
  engine.RunFrames(1);
  EXPECT_FALSE(flat.GetComponent<BoxCollider>()->isInWorld());
  EXPECT_TRUE(capture.Contains("BoxCollider on 'Flat'"));
  EXPECT_FALSE(noMesh.isInWorld());
  EXPECT_TRUE(capture.Contains("no mesh"));
  // A direction of zero length and a negative distance each give no hit.
  EXPECT_FALSE(world().RayCast({0, 0, 0}, {0, 0, 0}, 10));
  EXPECT_FALSE(world().RayCast({0, 0, 0}, {0, 0, 1}, -1));
  EXPECT_TRUE(capture.Contains("ray cast ignored"));
  // Some more frames show that the engine runs on with the two rejected colliders still in the
  // scene.
  engine.RunFrames(2);
}

TEST_F(PhysicsWorldTest, TimeScaleZeroFreezesBodies) {
  auto& crate = Box(scene(), "Crate", {0, 5, 0}, {1, 1, 1}, 5.0f);
  engine.RunFrames(10);
  const glm::vec3 before = crate.transform().position();
  engine.time().SetTimeScale(0);
  engine.RunFrames(60);
  // Compared exactly, without a tolerance: at time scale 0 the crate must not move at all.
  EXPECT_EQ(crate.transform().position(), before);
  engine.time().SetTimeScale(1);
  engine.RunFrames(10);
  EXPECT_LT(crate.transform().position().y, before.y);
}

TEST_F(PhysicsWorldTest, LayerMatrixFiltersContactsAndRays) {
  auto& ground = Box(scene(), "Ground", {0, -0.5f, 0}, {50, 1, 50});
  ground.SetLayer(9);
  auto& ghost = Box(scene(), "Ghost", {0, 2, 0}, {1, 1, 1}, 1.0f);
  ghost.SetLayer(8);
  auto& solid = Box(scene(), "Solid", {5, 2, 0}, {1, 1, 1}, 1.0f);
  solid.SetLayer(0);
  // Set for (8, 9) and asked for (9, 8): the rule holds in both orders.
  system.SetLayersCollide(8, 9, false);
  EXPECT_FALSE(system.LayersCollide(9, 8));
  engine.RunFrames(90);
  EXPECT_LT(ghost.transform().position().y, -1.0f) << "layer 8 falls through layer 9";
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.03f);
  // At x = 20 the ray meets the ground, which reaches to 25, well away from both boxes. The mask
  // has one bit per layer: the first call has every bit but 9 set and the second has bit 9 alone.
  EXPECT_FALSE(world().RayCast({20, 1, 0}, {0, -1, 0}, 5, ~(1u << 9))) << "layer 9 masked out";
  EXPECT_TRUE(world().RayCast({20, 1, 0}, {0, -1, 0}, 5, 1u << 9));
}

TEST_F(PhysicsWorldTest, ChildCollidersFormTheBodyAndReportTheirOwnObject) {
  testsupport::MeshGround(scene());
  auto& car = scene().CreateObject("Car");
  car.transform().SetPosition({0, 2, 0});
  auto& body = scene().CreateObject("Body", &car);
  body.AddComponent<BoxCollider>().size = {2, 0.5f, 4};
  auto& roof = scene().CreateObject("Roof", &car);
  roof.transform().SetLocalPosition({0, 0.5f, 0});
  roof.AddComponent<BoxCollider>().size = {1.5f, 0.5f, 2};
  // The body is added to the parent after the children have their colliders, and it must gather
  // both as its parts.
  auto& rb = car.AddComponent<Rigidbody>();
  rb.mass = 1000;
  rb.ApplySettings();
  auto& carLog = car.AddComponent<ContactLog>();
  engine.RunFrames(120);
  EXPECT_EQ(rb.parts().size(), 2u);
  // The lower box is 0.5 high and centred on the car, so the car rests at 0.25; the roof sits 0.5
  // above that, at 0.75.
  EXPECT_NEAR(car.transform().position().y, 0.25f, 0.03f) << "the lower part rests on the ground";
  EXPECT_NEAR(roof.transform().position().y, 0.75f, 0.03f) << "children ride along";
  EXPECT_EQ(carLog.CollisionsWith("Ground"), 1) << "delivered to the body's object";
  auto hit = world().RayCast({0, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  // The roof's top is at 0.75 + 0.25 = 1.0 and the lower box's at 0.5, so a ray from above meets
  // the roof first. It names the child that was hit, while the contact above went to the car.
  EXPECT_EQ(hit->object, &roof);
}

}  // namespace

// Triangles and their tree prepared ahead are shared by a collider of that mesh at scale 1, which
// then stands exactly where one built on its own would; one of another mesh or at another scale is
// built anew, as if nothing had been prepared.
TEST_F(PhysicsWorldTest, APreparedMeshColliderStandsWhereOneBuiltOnItsOwnWould) {
  // Despite the name this is a tilted plane, so the height at any point, even inside a triangle,
  // is exactly lift + 0.3 x + 0.1 z.
  auto hills = [](float lift) {
    auto mesh = testsupport::GridMesh(20.0f, 20.0f, 10, 10);
    for (glm::vec3& p : mesh->positions) p.y = lift + 0.3f * p.x + 0.1f * p.z;
    return mesh;
  };
  const std::shared_ptr<const render::Mesh> mesh = hills(0.0f), other = hills(5.0f);
  const MeshCollider::PreparedRef prepared = MeshCollider::Prepare(mesh);
  ASSERT_NE(prepared, nullptr);
  EXPECT_EQ(MeshCollider::Prepare(std::make_shared<render::Mesh>()), nullptr) << "no triangles, nothing prepared";
  struct Case {
    const char* name;
    float x;  // where the ground stands
    std::shared_ptr<const render::Mesh> mesh;
    float scale;
    float surfaceAtCentre;  // y under (x, 0)
  };
  // The grounds stand 40 apart and reach 10 to each side, the scaled one 20, so none overlaps
  // another. Scaling a plane through its own origin keeps its slope, so one height formula serves
  // all four.
  const Case cases[] = {{"Built", 0.0f, mesh, 1.0f, 0.0f},
                        {"Shared", 40.0f, mesh, 1.0f, 0.0f},
                        {"OtherMesh", 80.0f, other, 1.0f, 5.0f},
                        {"Scaled", 120.0f, mesh, 2.0f, 0.0f}};
  for (const Case& c : cases) {
    auto& ground = scene().CreateObject(c.name);
    ground.transform().SetPosition({c.x, 0.0f, 0.0f});
    ground.transform().SetLocalScale(glm::vec3(c.scale));
    auto& collider = ground.AddComponent<MeshCollider>();
    collider.mesh = c.mesh;
    // The prepared data also goes to the two grounds it does not fit. Used there by mistake, it
    // would put OtherMesh at height 0 instead of 5 and leave Scaled half as wide.
    if (std::string_view(c.name) != "Built") collider.prepared = prepared;
  }
  // Placed over the Shared ground at an offset of (1, 1), where the surface is at 0.3 + 0.1 = 0.4.
  auto& crate = Box(scene(), "Crate", {41.0f, 3.0f, 1.0f}, {1, 1, 1}, 2.0f);
  engine.RunFrames(90);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The offsets stay within 10 of the centre. At (3, -2), for example, the surface is 0.9 - 0.2
    // = 0.7 above the height at the centre.
    for (const glm::vec2 at : {glm::vec2(0.0f), glm::vec2(3.0f, -2.0f), glm::vec2(-4.5f, 4.0f)}) {
      const auto hit = world().RayCast({c.x + at.x, 50.0f, at.y}, {0, -1, 0}, 100.0f);
      ASSERT_TRUE(hit.has_value());
      EXPECT_EQ(hit->object->name(), c.name);
      EXPECT_NEAR(hit->point.y, c.surfaceAtCentre + 0.3f * at.x + 0.1f * at.y, 1e-3f);
    }
  }
  // An offset of 15 lies beyond the unscaled edge at 10 but within the scaled one at 20; the
  // height there is 4.5.
  const auto edge = world().RayCast({120.0f + 15.0f, 50.0f, 0.0f}, {0, -1, 0}, 100.0f);
  ASSERT_TRUE(edge.has_value()) << "the scaled ground reaches twice as far";
  EXPECT_NEAR(edge->point.y, 0.3f * 15.0f, 1e-3f);
  EXPECT_GT(crate.transform().position().y, 0.3f * 1.0f + 0.1f * 1.0f) << "the crate rests on the shared ground";
  // It started at 3, so this shows that it fell and did not just hang above the ground.
  EXPECT_LT(crate.transform().position().y, 2.5f);
}
