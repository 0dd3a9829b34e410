#pragma once
// Engine: owns everything that outlives a scene — log, time, the random generator, the saved-state
// store, the scene manager and the back-end modules — and runs the frame:
//   0. pending Start steps
//   1. input events, then UI events, then the platform services (the rewarded-video service)
//   2. physics in fixed steps (1/60 s of game time, at most maxPhysicsStepsPerFrame), each followed by
//      its trigger and contact events; then Start steps of anything those created
//   3. Update of every live behaviour in creation order (objects that survive scene loads first)
//   4. due timed-sequence steps and invokes
//   5. animations, then particles
//   6. LateUpdate
//   7. deferred destroys, then a requested scene switch (or one stage of an asynchronous load)
//   8. UI layout (what the frame changed, so drawing and the next frame's hit tests see one layout),
//      drawing, then audio
// Nothing here is global: tests build an Engine of their own.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/HandleTable.h"
#include "platform/core/Modules.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace platform {

class PrefStore;
class SceneObject;

struct EngineConfig {
  // Where prefs.sqlite3 lives; without one the store is in memory only.
  std::optional<std::filesystem::path> dataDir;
  // A log file (rotating at `logFileLimits`) besides the console, opened once the store holds the
  // data directory, so it starts with the store's own lines. A copy of the game that does not own
  // the directory, or a file that cannot be written, logs to the console only and says why there.
  std::optional<std::filesystem::path> logFile;
  LogFileLimits logFileLimits;
  std::uint64_t randomSeed = 0x5eed;
  // Frame length of RunFrames (headless runs and tests).
  float fixedFrameTime = 1.0f / 60.0f;
  // A longer frame (a stall, a debugger stop) is shortened to this.
  float maxDeltaTime = 1.0f / 3.0f;
  int maxPhysicsStepsPerFrame = 8;
  NumberFormat numberFormat;
  // Screen size in pixels until a window reports its own (headless runs keep it).
  glm::ivec2 screenSize{1280, 720};
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return log_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  PrefStore& prefs() { return *prefs_; }
  SceneManager& scenes() { return *scenes_; }
  HandleTable& handles() { return handles_; }
  Modules& modules() { return modules_; }
  const NumberFormat& numberFormat() const { return config_.numberFormat; }
  const EngineConfig& config() const { return config_; }

  Scene& activeScene() { return scenes_->activeScene(); }
  Scene& persistentScene() { return scenes_->persistentScene(); }

  // Lookups over the active scene, then the objects that survive scene loads; objects that are not
  // active in the hierarchy are skipped.
  SceneObject* Find(std::string_view name);
  SceneObject* FindWithTag(std::string_view tag);
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag);

  // Marks the object's whole hierarchy (from its root) to survive scene loads.
  void DontDestroyOnLoad(SceneObject& object);

  // One frame of `unscaledDeltaTime` real seconds.
  void Frame(float unscaledDeltaTime);
  // `count` frames of the configured fixed frame time.
  void RunFrames(int count);
  // Runs frames until `done` is true or `maxFrames` have run; returns whether `done` became true.
  template <class Pred>
  bool RunUntil(Pred done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame(config_.fixedFrameTime);
    }
    return done();
  }
  bool inFrame() const { return inFrame_; }

  // The drawable size of the screen in pixels, and the part of it not covered by notches or rounded
  // corners (x, y, width, height; the whole screen on desktops). The window keeps them current.
  glm::ivec2 screenSize() const { return screenSize_; }
  glm::vec4 safeArea() const { return safeArea_; }
  void SetScreenSize(glm::ivec2 size, glm::vec4 safeArea) {
    screenSize_ = size;
    safeArea_ = safeArea;
  }

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  template <class F>
  void ForEachLoadedScene(F&& f);
  void OpenLogFile();

  EngineConfig config_;
  Log log_;
  HandleTable handles_;  // before anything that registers objects, so it is destroyed last
  Time time_;
  Random random_;
  std::unique_ptr<PrefStore> prefs_;
  Modules modules_;
  std::unique_ptr<SceneManager> scenes_;
  glm::ivec2 screenSize_;
  glm::vec4 safeArea_;
  double physicsAccumulator_ = 0.0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
};

}  // namespace platform
