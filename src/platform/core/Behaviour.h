#pragma once
// Behaviour: a game-logic component. On top of the Component lifecycle it gets Start (once, before its
// first Update), Update and LateUpdate every frame while live, physics contact callbacks, timed
// sequences and invokes, and shortcuts to the engine services its object can reach.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TimedSequence.h"

namespace platform {

class Collider;
struct Collision;
class Log;
class PrefStore;
class Random;
class Time;

using SequenceId = std::uint32_t;

class Behaviour : public Component {
 public:
  // Physics contacts, delivered after each physics step (never from inside the physics engine).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // Runs the sequence's steps up to its first wait now, the rest in later frames. Returns 0 (and
  // logs) when the object is inactive, as a sequence cannot run there.
  SequenceId StartSequence(TimedSequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();
  std::size_t runningSequenceCount() const;

  // Calls `action` after `delaySeconds` of game time; InvokeRepeating then every `periodSeconds`.
  // Invokes keep their schedule while the behaviour is disabled or its object inactive; they end on
  // CancelInvoke or destruction.
  void Invoke(std::function<void()> action, double delaySeconds);
  void InvokeRepeating(std::function<void()> action, double delaySeconds, double periodSeconds);
  void CancelInvoke();
  bool IsInvoking() const;

  PrefStore& prefs() const;
  Time& time() const;
  Random& random() const;
  Log& log() const;
  // A diagnostic line of the game, at info level in the category "game".
  void LogInfo(std::string_view text) const;

  // Lookups over the active scene and the objects that survive scene loads; inactive objects are
  // skipped.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;

  // Deferred to the end of the frame.
  void Destroy(SceneObject& object) const;
  void Destroy(Component& component) const;

  bool started() const { return started_; }

 protected:
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

 private:
  friend class Scene;
  void AdvanceTimers(const Time& time);
  bool hasTimers() const { return !sequences_.empty() || !invokes_.empty(); }

  struct RunningSequence {
    SequenceId id;
    TimedSequence sequence;
  };
  bool started_ = false;
  bool startQueued_ = false;
  std::size_t listIndex_ = 0;  // position in the scene's update list
  SequenceId nextSequenceId_ = 1;
  // unique_ptr: a step may start another sequence while this one runs, so addresses must stay put.
  std::vector<std::unique_ptr<RunningSequence>> sequences_;
  std::vector<std::unique_ptr<ScheduledInvoke>> invokes_;
};

}  // namespace platform
