#pragma once
// A headless engine for unit tests: in-memory store, fixed 1/60 s frames, seeded random generator,
// console log reduced to warnings (a LogCapture still sees every line).

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"

namespace testsupport {

inline platform::EngineConfig TestEngineConfig() {
  platform::EngineConfig config;
  config.randomSeed = 12345;
  config.fixedFrameTime = 1.0f / 60.0f;
  return config;
}

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : EngineTest(TestEngineConfig()) {}
  // With a config of its own: a data directory, for a store that outlives the engine.
  explicit EngineTest(const platform::EngineConfig& config) : engine(config) {
    engine.log().SetConsoleLevel(spdlog::level::warn);
  }

  platform::Scene& scene() { return engine.activeScene(); }
  platform::PrefStore& prefs() { return engine.prefs(); }

  platform::Engine engine;
};

}  // namespace testsupport
