// The agent on a scene's mesh: it searches again only when an end moved or the mesh arrived, keeps
// its path without moving while stopped, walks it otherwise, and has no path where none exists.
#include "platform/nav/NavMeshAgent.h"

#include <glm/geometric.hpp>

#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "platform/nav/NavFixture.h"
#include "platform/nav/NavMeshJob.h"
#include "platform/nav/NavMeshSurface.h"
#include "support/EngineFixture.h"

namespace {

using platform::nav::NavMeshAgent;
using platform::nav::NavMeshSurface;
using testsupport::NavWorld;

class NavMeshAgentTest : public testsupport::EngineTest {
 protected:
  // The surface starts without a mesh; each test hands one over with SetMesh or SetJob, and so
  // decides when it arrives.
  NavMeshSurface& Surface() { return scene().CreateObject("NavMesh").AddComponent<NavMeshSurface>(); }
  NavMeshAgent& Agent(glm::vec3 at) {
    platform::SceneObject& o = scene().CreateObject("Marker");
    // Set before the agent is added, so the component never starts out at the origin.
    o.transform().SetPosition(at);
    return o.AddComponent<NavMeshAgent>();
  }
};

TEST_F(NavMeshAgentTest, SearchesAgainOnlyWhenAnEndMoves) {
  Surface().SetMesh(NavWorld::Mesh());
  NavMeshAgent& agent = Agent(NavWorld::kWest);
  // A walking agent would keep shifting the start of its path; stopped, only the test moves an
  // end.
  agent.Stop();
  engine.RunFrames(1);
  agent.SetDestination(NavWorld::kEast);
  ASSERT_TRUE(agent.hasPath());
  // Ends are snapped to a mesh built from 0.25 m cells, hence the 0.3 m allowance here and below.
  EXPECT_LT(glm::distance(agent.corners().front(), NavWorld::kWest), 0.3f);
  EXPECT_LT(glm::distance(agent.corners().back(), NavWorld::kEast), 0.3f);
  EXPECT_EQ(agent.searchCount(), 1);

  // The same destination every frame, and nudges under the threshold: no new search.
  for (int i = 0; i < 30; ++i) {
    // The offsets cycle through 0, 0.01 and 0.02 m.
    agent.SetDestination(NavWorld::kEast + glm::vec3(0.0f, 0.0f, 0.01f * static_cast<float>(i % 3)));
    engine.RunFrames(1);
  }
  EXPECT_EQ(agent.searchCount(), 1);

  agent.SetDestination(NavWorld::kEast + glm::vec3(0.0f, 0.0f, 5.0f));  // the destination moved
  // No frame has run since the call: a new destination is searched for at once.
  EXPECT_EQ(agent.searchCount(), 2);
  EXPECT_LT(glm::distance(agent.corners().back(), NavWorld::kEast + glm::vec3(0.0f, 0.0f, 5.0f)), 0.3f);

  agent.transform().SetPosition(NavWorld::kWest + glm::vec3(0.0f, 0.0f, -8.0f));  // the object was moved
  // Unlike a new destination, a moved transform is noticed only when the agent next updates.
  engine.RunFrames(1);
  EXPECT_EQ(agent.searchCount(), 3);
  EXPECT_LT(glm::distance(agent.corners().front(), NavWorld::kWest + glm::vec3(0.0f, 0.0f, -8.0f)), 0.3f);
}

TEST_F(NavMeshAgentTest, StoppedKeepsItsPathButNeverMoves) {
  Surface().SetMesh(NavWorld::Mesh());
  NavMeshAgent& agent = Agent(NavWorld::kWest);
  agent.Stop();
  EXPECT_TRUE(agent.isStopped);
  agent.SetDestination(NavWorld::kEast);
  engine.RunFrames(120);
  // Exact equality: the object is not even snapped onto the mesh.
  EXPECT_EQ(agent.transform().position(), NavWorld::kWest);
  EXPECT_TRUE(agent.hasPath());
}

TEST_F(NavMeshAgentTest, WalksItsPathWhenNotStoppedWithoutSearchingAgain) {
  Surface().SetMesh(NavWorld::Mesh());
  NavMeshAgent& agent = Agent(NavWorld::kWest);
  agent.speed = 6.0f;
  agent.SetDestination(NavWorld::kEast);
  // Measured before walking, because corners are used up on the way and the front one follows the
  // agent.
  const float pathLength = [&] {
    float total = 0.0f;
    for (std::size_t i = 1; i < agent.corners().size(); ++i)
      total += glm::distance(agent.corners()[i - 1], agent.corners()[i]);
    return total;
  }();
  engine.RunFrames(60);  // one second: 6 m along the way
  const glm::vec3 at = agent.transform().position();
  // Straight-line distance will do here, since the first leg, from x = -15 to an end of the wall,
  // is over 20 m long.
  EXPECT_NEAR(glm::distance(at, NavWorld::kWest), 6.0f, 0.3f);
  EXPECT_LT(glm::distance(agent.corners().front(), at), 1e-3f);
  // Frames for the whole path plus half a second, on top of the second already walked: a 54 m path
  // gives 540 + 30.
  engine.RunFrames(static_cast<int>(pathLength / 6.0f * 60.0f) + 30);
  EXPECT_LT(glm::distance(agent.transform().position(), NavWorld::kEast), 0.3f);
  // The agent's own steps move the start of the path each frame, and must not count as a moved
  // end.
  EXPECT_EQ(agent.searchCount(), 1);
}

TEST_F(NavMeshAgentTest, NoPathWhereNoneExists) {
  struct Case {
    const char* name;
    glm::vec3 from, to;
    bool surface;
  };
  const Case cases[] = {
      {"to the island", NavWorld::kWest, NavWorld::kIsland, true},
      {"from off the mesh", {0.0f, 0.0f, 300.0f}, NavWorld::kEast, true},
      {"no surface in the scene", NavWorld::kWest, NavWorld::kEast, false},
  };
  for (const Case& c : cases) {
    // An engine for each case, or the one without a surface would find the mesh left by an earlier
    // case.
    platform::Engine own(testsupport::TestEngineConfig());
    platform::Scene& s = own.activeScene();
    if (c.surface) s.CreateObject("NavMesh").AddComponent<NavMeshSurface>().SetMesh(NavWorld::Mesh());
    platform::SceneObject& o = s.CreateObject("Marker");
    o.transform().SetPosition(c.from);
    NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
    agent.Stop();
    own.RunFrames(1);
    agent.SetDestination(c.to);
    own.RunFrames(2);
    EXPECT_FALSE(agent.hasPath()) << c.name;
    EXPECT_TRUE(agent.corners().empty()) << c.name;
  }
}

TEST_F(NavMeshAgentTest, PathAppearsTheFrameAMeshOnItsWayArrives) {
  // The job's work reads this by reference, so it must live until job->Wait() has returned.
  std::atomic<bool> release{false};
  // Plays a slow bake: the work yields until the test releases it, and also gives up when told to
  // stop, so ending the job early does not wait forever.
  auto job = std::make_shared<platform::nav::NavMeshJob>([&release](const std::atomic<bool>& stop) {
    while (!release && !stop) std::this_thread::yield();
    return platform::nav::NavMeshDelivery{NavWorld::Mesh(), {{spdlog::level::info, "nav", "the mesh is here"}}};
  });
  platform::LogCapture log(engine.log());
  NavMeshSurface& surface = Surface();
  surface.SetJob(job);
  NavMeshAgent& agent = Agent(NavWorld::kWest);
  agent.Stop();
  engine.RunFrames(1);
  agent.SetDestination(NavWorld::kEast);
  engine.RunFrames(5);
  EXPECT_TRUE(surface.pending());
  EXPECT_FALSE(agent.hasPath());
  // Without a mesh the destination is only remembered; no attempt is counted.
  EXPECT_EQ(agent.searchCount(), 0);

  release = true;
  // Once this returns the result is ready, so the single frame below is certain to find it.
  job->Wait();
  // A second surface sharing the job takes the mesh too; the log line is written once.
  NavMeshSurface& second = Surface();
  second.SetJob(job);
  // The surfaces have to keep the job alive by themselves from here on.
  job.reset();
  // One frame both delivers the mesh and gives the agent its path, with no new call to
  // SetDestination.
  engine.RunFrames(1);
  EXPECT_FALSE(surface.pending());
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(second.mesh(), NavWorld::Mesh());
  EXPECT_EQ(log.Count("the mesh is here"), 1u);
}

}  // namespace
