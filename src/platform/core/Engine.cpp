/*
 * Builds the parts that outlive a scene and runs the frame over them. The constructor brings up
 * log, store and scene manager in an order that lets the store's first lines reach the log file.
 * Frame then takes the persistent and the active scene through one fixed sequence and calls a
 * back-end module only where one is plugged in. Destroys and scene loads wait until the behaviours
 * have had their LateUpdate, so a Destroy called from an Update does not pull objects away under
 * the rest of the pass.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <string>

#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"

namespace platform {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.randomSeed),
      screenSize_(config_.screenSize),
      safeArea_(0.0f, 0.0f, static_cast<float>(config_.screenSize.x), static_cast<float>(config_.screenSize.y)) {
  // Early lines are held because the store has to open first: it tells whether another process
  // holds the data directory, and so whether this one may write the file.
  if (config_.logFile) log_.HoldEarlyLines();
  prefs_ = config_.dataDir ? PrefStore::Open(*config_.dataDir, log_) : PrefStore::InMemory();
  if (config_.logFile) OpenLogFile();
  time_.SetFixedDeltaTime(Time::kDefaultFixedDeltaTime);
  // Comes last because it takes the engine itself, and scenes reach the handle table and time
  // through it.
  scenes_ = std::make_unique<SceneManager>(*this);
}

void Engine::OpenLogFile() {
  const std::string file = config_.logFile->string();
  if (prefs_->notSaving() == PrefStore::NotSaving::AnotherCopy) {
    // Two processes rotating one file would rename it under each other.
    log_.DropEarlyLines();
    log_.Warn("log", "the copy of the game that holds the data directory writes {}; this one logs to stderr only",
              file);
  } else if (const std::string why = log_.OpenFile(*config_.logFile, config_.logFileLimits); !why.empty()) {
    // OpenFile returns the reason as text; an empty string means the file is open.
    log_.Warn("log", "cannot write the log file {} ({}); logging to stderr only", file, why);
  } else {
    log_.Info("log", "curbside {} writes its log to {}", CURBSIDE_VERSION, file);
  }
}

Engine::~Engine() {
  // Scenes go first: their components' OnDestroy may still use the modules and the store.
  scenes_.reset();
}

// Both scenes are looked up again on each call, so a pass after ProcessLoads works on the scene
// that is active by then.
template <class F>
void Engine::ForEachLoadedScene(F&& f) {
  f(scenes_->persistentScene());
  f(scenes_->activeScene());
}

// When both scenes hold an object of that name, the active scene's wins.
SceneObject* Engine::Find(std::string_view name) {
  if (SceneObject* o = activeScene().Find(name)) return o;
  return persistentScene().Find(name);
}

SceneObject* Engine::FindWithTag(std::string_view tag) {
  if (SceneObject* o = activeScene().FindWithTag(tag)) return o;
  return persistentScene().FindWithTag(tag);
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) {
  std::vector<SceneObject*> out = activeScene().FindAllWithTag(tag);
  std::vector<SceneObject*> more = persistentScene().FindAllWithTag(tag);
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

// The mark goes on the root because MovePersistentObjectsTo tests only roots and takes their
// subtrees along; a mark on a child would be ignored there.
void Engine::DontDestroyOnLoad(SceneObject& object) {
  SceneObject& root = object.transform().root().object();
  if (&root != &object && !root.persistent_) {
    log_.Info("scene", "'{}' is not a root object; its root '{}' survives scene loads with it", object.name(),
              root.name());
  }
  root.persistent_ = true;
}

void Engine::Frame(float unscaledDeltaTime) {
  inFrame_ = true;
  // A negative delta counts as 0 and a long one as maxDeltaTime: with the default of 1/3, a 2 s
  // stall advances 1/3 s.
  time_.BeginFrame(std::clamp(unscaledDeltaTime, 0.0f, config_.maxDeltaTime));

  ForEachLoadedScene([](Scene& s) { s.RunPendingStarts(); });

  if (modules_.input) modules_.input->PollEvents(*this);
  if (modules_.ui) modules_.ui->DispatchEvents(*this);
  if (modules_.services) modules_.services->Advance(*this);

  const double fixedDt = time_.fixedDeltaTime();
  physicsAccumulator_ += time_.deltaTime();
  int steps = 0;
  // Unused time carries over to the next frame, and 1e-9 keeps rounding from losing a step that is
  // just due. With 1/60 s steps, 1/30 s of game time runs two steps; 1/3 s holds 20 but stops at
  // the default limit of 8.
  while (physicsAccumulator_ + 1e-9 >= fixedDt && steps < config_.maxPhysicsStepsPerFrame) {
    if (modules_.physics) {
      ForEachLoadedScene([&](Scene& s) { modules_.physics->FixedStep(s, static_cast<float>(fixedDt)); });
    }
    // Time is used up even without a physics module, so no backlog builds.
    physicsAccumulator_ -= fixedDt;
    ++steps;
  }
  // After a long stall, drop the backlog instead of trying to catch up over the next frames.
  physicsAccumulator_ = std::min(physicsAccumulator_, fixedDt);
  // UpdateBehaviours skips what has not started, so this pass lets objects created by physics
  // events update in the same frame.
  ForEachLoadedScene([](Scene& s) { s.RunPendingStarts(); });

  ForEachLoadedScene([](Scene& s) { s.UpdateBehaviours(); });
  ForEachLoadedScene([](Scene& s) { s.AdvanceTimers(); });
  if (modules_.animation) modules_.animation->Advance(*this);
  if (modules_.render) modules_.render->Advance(*this);
  ForEachLoadedScene([](Scene& s) { s.LateUpdateBehaviours(); });

  // Destroys go before loads because FlushDestroys uses indexes into its own scene's lists; an
  // object must not change scene while it is waiting there.
  ForEachLoadedScene([](Scene& s) { s.FlushDestroys(); });
  scenes_->ProcessLoads();

  if (modules_.ui) modules_.ui->UpdateLayout(*this);
  if (modules_.render) modules_.render->Draw(*this);
  if (modules_.audio) modules_.audio->Update(*this);
  inFrame_ = false;
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame(config_.fixedFrameTime);
}

}  // namespace platform
