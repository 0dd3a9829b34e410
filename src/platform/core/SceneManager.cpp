/*
 * Keeps the scene table and swaps the active scene; both ways of loading end in Activate.
 * LoadScene only records a table entry and LoadSceneAsync queues a half-built scene; ProcessLoads
 * then does the work once a frame. A recorded entry goes first, dropping the queue and running all
 * its stages in one call; otherwise the front of the queue advances by one step. A scene under
 * construction stays in authoring mode until Activate pops it, so its components wake only once it
 * is the active scene.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

// Both scenes exist from the start, so activeScene() has something to return before the first
// load. Index -1 cannot clash with a registered scene, because Register refuses negative indices.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)),
      active_(std::make_unique<Scene>(engine, "", -1)) {}

SceneManager::~SceneManager() {
  DropAsyncLoads();
  active_.reset();
  persistent_.reset();
}

bool SceneManager::Register(SceneEntry entry) {
  if (Entry(entry.name) != nullptr || Entry(entry.buildIndex) != nullptr || entry.buildIndex < 0) {
    engine_.log().Error("scene", "scene '{}' (build index {}) is not added: its name or index is taken or invalid",
                        entry.name, entry.buildIndex);
    return false;
  }
  entries_.push_back(std::move(entry));
  return true;
}

// The result points into entries_, so it holds only until Register adds another entry.
const SceneEntry* SceneManager::Entry(std::string_view name) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const SceneEntry& e) { return e.name == name; });
  return it != entries_.end() ? &*it : nullptr;
}

const SceneEntry* SceneManager::Entry(int buildIndex) const {
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const SceneEntry& e) { return e.buildIndex == buildIndex; });
  return it != entries_.end() ? &*it : nullptr;
}

std::string SceneManager::StayingWhere() const {
  // Before the first load the active scene is the unnamed placeholder.
  if (active_->name().empty() && active_->buildIndex() < 0) return "no scene is open yet";
  return "staying in '" + active_->name() + "'";
}

bool SceneManager::LoadScene(std::string_view name) {
  const SceneEntry* entry = Entry(name);
  if (entry == nullptr) {
    engine_.log().Warn("scene", "no scene is named '{}'; {}", name, StayingWhere());
    return false;
  }
  // A second request in the same frame overwrites the first, so the last one wins.
  pendingEntry_ = entry;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  const SceneEntry* entry = Entry(buildIndex);
  if (entry == nullptr) {
    engine_.log().Warn("scene", "no scene has build index {}; {}", buildIndex, StayingWhere());
    return false;
  }
  pendingEntry_ = entry;
  return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  const SceneEntry* entry = Entry(name);
  if (entry == nullptr) {
    engine_.log().Warn("scene", "no scene is named '{}'; {}", name, StayingWhere());
    return nullptr;
  }
  return StartAsync(*entry);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  const SceneEntry* entry = Entry(buildIndex);
  if (entry == nullptr) {
    engine_.log().Warn("scene", "no scene has build index {}; {}", buildIndex, StayingWhere());
    return nullptr;
  }
  return StartAsync(*entry);
}

std::shared_ptr<AsyncLoad> SceneManager::StartAsync(const SceneEntry& entry) {
  auto op = std::make_shared<AsyncLoad>();
  op->sceneName_ = entry.name;
  op->scene = std::make_unique<Scene>(engine_, entry.name, entry.buildIndex);
  op->scene->PushAuthoring();  // nothing wakes before activation
  if (entry.build) entry.build(op->stages);
  asyncLoads_.push_back(op);
  return op;
}

void SceneManager::ProcessLoads() {
  if (pendingEntry_ != nullptr) {
    // A load at once replaces any asynchronous load in progress.
    const SceneEntry* entry = pendingEntry_;
    // Cleared before the stages run, so a LoadScene call made by a stage or a waking component is
    // kept for the next ProcessLoads.
    pendingEntry_ = nullptr;
    DropAsyncLoads();
    auto scene = std::make_unique<Scene>(engine_, entry->name, entry->buildIndex);
    scene->PushAuthoring();
    SceneStages stages;
    if (entry->build) entry->build(stages);
    for (auto& stage : stages.stages_) stage(*scene);
    Activate(std::move(scene));
    return;
  }
  if (asyncLoads_.empty()) return;
  // One load at a time, one stage a frame, so a loading screen draws between stages.
  AsyncLoad& op = *asyncLoads_.front();
  const std::size_t total = op.stages.stages_.size();
  if (op.nextStage < total) {
    op.stages.stages_[op.nextStage++](*op.scene);
    // Building fills the first 0.9 of the progress: with three stages the values are 0.3, 0.6 and
    // 0.9.
    op.progress_ = 0.9f * static_cast<float>(op.nextStage) / static_cast<float>(total);
    if (op.nextStage == total) op.builtOnFrame = engine_.time().frameCount();
    return;
  }
  if (op.builtOnFrame < 0) {  // a scene without stages
    op.progress_ = 0.9f;
    op.builtOnFrame = engine_.time().frameCount();
    return;
  }
  // The frame test holds a scene built on frame 8 until frame 9 at the earliest.
  if (!op.allowSceneActivation || op.builtOnFrame >= engine_.time().frameCount()) return;
  // The extra share keeps the load alive once it leaves the queue, even if the caller dropped
  // theirs. done_ is set after Activate, so a caller that sees isDone() finds the switch already
  // made.
  std::shared_ptr<AsyncLoad> keep = asyncLoads_.front();
  asyncLoads_.erase(asyncLoads_.begin());
  Activate(std::move(keep->scene));
  keep->progress_ = 1.0f;
  keep->done_ = true;
}

void SceneManager::DropAsyncLoads() {
  // Callers may still hold an AsyncLoad; its half-built scene must go while the engine exists.
  for (auto& op : asyncLoads_) op->scene.reset();
  asyncLoads_.clear();
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
  // From here until the new scene is installed active_ is null, so OnSceneUnloading must use the
  // scene it is given, not activeScene().
  std::unique_ptr<Scene> old = std::move(active_);
  engine_.modules().ForEach([&](EngineModule& m) { m.OnSceneUnloading(*old); });
  // Persistent objects must leave before DestroyAllNow, or they would go with the old scene.
  old->MovePersistentObjectsTo(*persistent_);
  old->DestroyAllNow();
  old.reset();
  active_ = std::move(scene);
  engine_.log().Info("scene", "scene '{}' (build index {}) is active", active_->name(), active_->buildIndex());
  engine_.modules().ForEach([&](EngineModule& m) { m.OnSceneActivated(*active_); });
  // Matches the PushAuthoring made when the scene was created. Popping last lets components wake
  // with active_ set and the modules already told.
  active_->PopAuthoring();
}

}  // namespace platform
