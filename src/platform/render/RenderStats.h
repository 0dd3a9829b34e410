#pragma once
// RenderStats: what the last Draw cost, for benchmarks, tests and a debug overlay.

#include <cstdint>

namespace platform::render {

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;           // every pass (shadow, scene, effects, UI)
  std::int64_t triangles = 0;  // every pass
  std::int64_t shadowTriangles = 0;
  int objectsDrawn = 0;   // mesh renderers drawn by cameras
  int objectsCulled = 0;  // mesh renderers skipped by frustum, distance or mask, over all cameras
};

}  // namespace platform::render
