#pragma once
// A small world for the navigation tests: a 60 m square of ground with a wall across its middle
// that leaves a way round at each end, and an island of ground 40 m off, which nothing reaches.
// Baked once per test process (in small tiles, so paths cross tile edges).

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "platform/nav/NavBakeInput.h"
#include "platform/nav/NavMesh.h"

namespace testsupport {

struct NavWorld {
  static constexpr glm::vec3 kWest{-15.0f, 0.0f, 0.0f};   // one side of the wall
  static constexpr glm::vec3 kEast{15.0f, 0.0f, 0.0f};    // the other
  static constexpr glm::vec3 kIsland{80.0f, 0.0f, 0.0f};  // on the island
  // The wall: x -1..1, z -20..20, 3 m tall, standing on the ground.
  static constexpr platform::nav::NavBox kWall{{0.0f, 1.5f, 0.0f}, {1.0f, 1.5f, 20.0f}, 0.0f};

  static platform::nav::NavBakeInput Input() {
    platform::nav::NavBakeInput in;
    auto square = [&](float x0, float z0, float x1, float z1) {
      const auto base = static_cast<std::uint32_t>(in.vertices.size());
      in.vertices.insert(in.vertices.end(), {{x0, 0.0f, z0}, {x1, 0.0f, z0}, {x1, 0.0f, z1}, {x0, 0.0f, z1}});
      in.indices.insert(in.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    square(-30.0f, -30.0f, 30.0f, 30.0f);
    square(70.0f, -10.0f, 90.0f, 10.0f);
    in.obstacles.push_back(kWall);
    in.agent = {.radius = 1.0f, .height = 2.0f, .maxClimb = 0.3f, .maxSlopeDegrees = 30.0f};
    in.bake = {.cellSize = 0.25f, .cellHeight = 0.1f, .tileSize = 16.0f, .threads = 4};
    return in;
  }

  static std::shared_ptr<const platform::nav::NavMesh> Mesh() {
    static const std::shared_ptr<const platform::nav::NavMesh> mesh = [] {
      platform::nav::NavMeshResult baked = platform::nav::NavMesh::Bake(Input());
      EXPECT_TRUE(baked.mesh) << baked.error;
      return baked.mesh;
    }();
    return mesh;
  }
};

}  // namespace testsupport
