#pragma once
// SceneManager: the table of scenes (name, build index, builder) and switching between them. A load
// by name or index switches at the end of the current frame; an asynchronous load builds the scene in
// stages, one stage a frame, reporting progress (0.9 once built) and switches on the frame after
// (when activation is allowed), reporting 1 and done. Unknown names and indices load nothing; one log
// line says so and the current scene stays.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class Scene;

// The builder of a scene declares its stages; each stage authors part of the scene.
class SceneStages {
 public:
  void Add(std::function<void(Scene&)> stage) { stages_.push_back(std::move(stage)); }
  std::size_t size() const { return stages_.size(); }

 private:
  friend class SceneManager;
  std::vector<std::function<void(Scene&)>> stages_;
};

struct SceneEntry {
  std::string name;
  int buildIndex = -1;
  std::function<void(SceneStages&)> build;
};

class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return sceneName_; }
  // When false the load stops at 0.9 and waits.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string sceneName_;
  std::unique_ptr<Scene> scene;
  SceneStages stages;
  std::size_t nextStage = 0;
  std::int64_t builtOnFrame = -1;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Build indices and names are unique; a duplicate is refused with a log line.
  bool Register(SceneEntry entry);
  const SceneEntry* Entry(std::string_view name) const;
  const SceneEntry* Entry(int buildIndex) const;
  const std::vector<SceneEntry>& entries() const { return entries_; }

  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // Null (and a log line) for an unknown scene.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);

  Scene& activeScene() const { return *active_; }
  // Holds the objects that survive scene loads.
  Scene& persistentScene() const { return *persistent_; }
  bool hasPendingLoad() const { return pendingEntry_ != nullptr || !asyncLoads_.empty(); }

  // Called by the engine once a frame, after the deferred destroys.
  void ProcessLoads();

 private:
  std::shared_ptr<AsyncLoad> StartAsync(const SceneEntry& entry);
  void DropAsyncLoads();
  void Activate(std::unique_ptr<Scene> scene);
  // "staying in 'Menu'", or that no scene is open yet: the end of the unknown-scene log line.
  std::string StayingWhere() const;

  Engine& engine_;
  std::vector<SceneEntry> entries_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  const SceneEntry* pendingEntry_ = nullptr;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
};

}  // namespace platform
