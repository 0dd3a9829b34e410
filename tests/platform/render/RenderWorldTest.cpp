// Render worlds: components are listed while live (enabled, object active, authoring over) and
// nowhere else, what survives a scene load keeps being listed, and particles step in the frame
// without any drawing back end.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/Billboard.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace platform::render {
namespace {

class RenderWorldTest : public testsupport::EngineTest {
 protected:
  // The system is installed before a test body creates anything, so components made there find it
  // already in place. The one test that needs the opposite order builds its own engine.
  RenderWorldTest() : system(&RenderSystem::Install(engine)) {}

  // Copies the world's list for one component type, in its order. A scene that has no world gives
  // an empty list, so callers need no check of their own.
  template <class T>
  std::vector<T*> Listed(Scene& s) {
    std::vector<T*> out;
    if (RenderWorld* world = system->FindWorld(s))
      for (T* c : world->All<T>()) out.push_back(c);
    return out;
  }

  RenderSystem* system;
};

TEST_F(RenderWorldTest, EveryKindIsListedWhileLiveAndOnlyThen) {
  SceneObject& o = scene().CreateObject("Everything");
  auto& mesh = o.AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}));
  auto& line = o.AddComponent<LineRenderer>();
  auto& billboard = o.AddComponent<Billboard>();
  auto& particles = o.AddComponent<ParticleSystem>();
  auto& camera = o.AddComponent<Camera>();
  auto& light = o.AddComponent<Light>();
  auto& settings = o.AddComponent<RenderSettings>();
  const std::vector<RenderComponent*> all = {&mesh, &line, &billboard, &particles, &camera, &light, &settings};
  // Asks the world again on each call, so the same lambda serves before and after every change
  // below.
  auto listedCount = [&] {
    return Listed<MeshRenderer>(scene()).size() + Listed<LineRenderer>(scene()).size() +
           Listed<Billboard>(scene()).size() + Listed<ParticleSystem>(scene()).size() + Listed<Camera>(scene()).size() +
           Listed<Light>(scene()).size() + Listed<RenderSettings>(scene()).size();
  };
  EXPECT_EQ(listedCount(), all.size());
  for (RenderComponent* c : all) EXPECT_NE(c->renderWorld(), nullptr);

  // Switching the object off must unlist its components without touching their own enabled flags,
  // or switching it on again would not bring all seven back.
  o.SetActive(false);
  EXPECT_EQ(listedCount(), 0u);
  o.SetActive(true);
  EXPECT_EQ(listedCount(), all.size());

  for (RenderComponent* c : all) c->SetEnabled(false);
  EXPECT_EQ(listedCount(), 0u);
  for (RenderComponent* c : all) c->SetEnabled(true);
  // Comparing the whole list, not just its size, shows that the camera came back once and is the
  // same component.
  EXPECT_EQ(Listed<Camera>(scene()), std::vector<Camera*>{&camera});

  scene().Destroy(o);
  // A destroy takes effect at the end of a frame, so one has to run before the count drops.
  engine.RunFrames(1);
  EXPECT_EQ(listedCount(), 0u);
}

TEST_F(RenderWorldTest, OrderIsTheOrderComponentsBecameLiveAndSurvivesRemovals) {
  std::vector<MeshRenderer*> made;
  {
    // The guard holds authoring open until the end of this block. Its components go live when it
    // closes, in the order they were made.
    auto authoring = scene().BeginAuthoring();
    for (int i = 0; i < 5; ++i)
      made.push_back(&scene().CreateObject("M" + std::to_string(i)).AddComponent<MeshRenderer>());
    // Nothing is live while the scene is being authored.
    EXPECT_TRUE(Listed<MeshRenderer>(scene()).empty());
  }
  EXPECT_EQ(Listed<MeshRenderer>(scene()), made);
  made[1]->SetEnabled(false);
  made[3]->object().SetActive(false);
  // One component leaves by its own flag and another through its object, and the rest keep their
  // order. Filling a gap with the last entry would fail here: taking out made[1] that way would
  // put made[4] ahead of made[2].
  EXPECT_EQ(Listed<MeshRenderer>(scene()), (std::vector<MeshRenderer*>{made[0], made[2], made[4]}));
  made[1]->SetEnabled(true);
  // A component that comes back joins at the end, because the order is that of going live and not
  // of creation.
  EXPECT_EQ(Listed<MeshRenderer>(scene()), (std::vector<MeshRenderer*>{made[0], made[2], made[4], made[1]}));
}

TEST_F(RenderWorldTest, InstallingLaterPicksUpLiveComponentsAndPersistentOnesFollowASceneLoad) {
  // A second engine is needed because the fixture's own already has its render system.
  Engine late(testsupport::TestEngineConfig());
  late.log().SetConsoleLevel(spdlog::level::warn);
  late.scenes().Register(
      {"Other", 1, [](SceneStages& stages) { stages.Add([](Scene& s) { s.CreateObject("Floor"); }); }});
  SceneObject& car = late.activeScene().CreateObject("Car");
  auto& body = car.AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}));
  late.activeScene().CreateObject("Eye").AddComponent<Camera>();
  // The car's renderer and the camera already exist here, so installing has to find them; the
  // checks below would otherwise see a null world.
  RenderSystem& lateSystem = RenderSystem::Install(late);
  ASSERT_NE(body.renderWorld(), nullptr);
  EXPECT_EQ(&body.renderWorld()->scene(), &late.activeScene());

  // Moves the car to the persistent scene, which outlives the load. Its renderer must then be
  // listed in that scene's world instead of the old one's.
  late.DontDestroyOnLoad(car);
  ASSERT_TRUE(late.scenes().LoadScene("Other"));
  late.RunFrames(1);
  EXPECT_EQ(late.activeScene().name(), "Other");
  // The camera went with its scene; the car is listed in the persistent scene's world.
  ASSERT_NE(body.renderWorld(), nullptr);
  EXPECT_EQ(&body.renderWorld()->scene(), &late.persistentScene());
  RenderWorld* persistent = lateSystem.FindWorld(late.persistentScene());
  ASSERT_NE(persistent, nullptr);
  EXPECT_EQ(persistent->All<MeshRenderer>().front(), &body);
  EXPECT_TRUE(persistent->All<Camera>().empty());
}

TEST_F(RenderWorldTest, HeadlessFramesStepParticlesByGameOrRealTime) {
  SceneObject& o = scene().CreateObject("Sparks");
  auto& game = o.AddComponent<ParticleSystem>();
  auto& menu = o.AddComponent<ParticleSystem>();
  // This system runs on real time and the other on game time. They are otherwise set up alike, so
  // a difference between them comes from the clock.
  menu.useUnscaledTime = true;
  for (ParticleSystem* ps : {&game, &menu}) {
    ps->emissionRate = 60.0f;
    // Longer than the 70 frames the test runs, a little over a second, so no particle dies. The
    // counts are then pure emission, and front() stays the same particle throughout.
    ps->lifetime = 10.0f;
    ps->startSpeed = 3.0f;
  }
  engine.RunFrames(30);  // half a second: about 30 particles each, the first ones moved ~1.5 m
  EXPECT_NEAR(static_cast<int>(game.particles().size()), 30, 1);
  EXPECT_NEAR(static_cast<int>(menu.particles().size()), 30, 1);
  EXPECT_GT(glm::length(game.particles().front().positionWS - o.transform().position()), 1.2f);

  engine.time().SetTimeScale(0.0f);
  // Taken by value, to compare with after the particles have had a chance to move.
  const glm::vec3 frozen = game.particles().front().positionWS;
  engine.RunFrames(30);
  EXPECT_EQ(game.particles().front().positionWS, frozen);
  // Real time went on for another half second, adding 30 particles to the first 30.
  EXPECT_NEAR(static_cast<int>(menu.particles().size()), 60, 1);

  // A disabled system is not stepped.
  engine.time().SetTimeScale(1.0f);
  // Game time is running again by now, so only the disabled flag can be holding the particles
  // still.
  game.SetEnabled(false);
  engine.RunFrames(10);
  EXPECT_EQ(game.particles().front().positionWS, frozen);
}

}  // namespace
}  // namespace platform::render
