/*
 * Runs a behaviour's timed work in one pass, AdvanceTimers, which steps the sequences and then
 * fires the invokes that are due. Starting work appends to a list, while stopping or cancelling
 * only marks entries; the pass erases marked ones after each loop, so steps and actions may start
 * or stop work while a list is being walked. The other methods forward to the engine or a target's
 * scene.
 */
#include "platform/core/Behaviour.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"

namespace platform {

namespace {
// Catch-up limit for an invoke whose period is shorter than a frame.
constexpr int kMaxInvokeRunsPerFrame = 16;
}  // namespace

SequenceId Behaviour::StartSequence(TimedSequence sequence) {
  if (!object().activeInHierarchy() || isDestroyPending()) {
    log().Warn("scene", "a timed sequence cannot start on '{}': the object is inactive", object().name());
    return 0;
  }
  const SequenceId id = nextSequenceId_++;
  auto running = std::make_unique<RunningSequence>(RunningSequence{id, std::move(sequence)});
  RunningSequence& ref = *running;
  sequences_.push_back(std::move(running));
  // The sequence is already listed, so a StopAllSequences call from its first step reaches it;
  // `ref` survives growth of the vector because the entry lives on the heap.
  ref.sequence.Advance(engine().time());
  return id;
}

void Behaviour::StopSequence(SequenceId id) {
  for (auto& s : sequences_)
    if (s->id == id) s->sequence.Stop();
}

void Behaviour::StopAllSequences() {
  for (auto& s : sequences_) s->sequence.Stop();
}

std::size_t Behaviour::runningSequenceCount() const {
  return static_cast<std::size_t>(
      std::count_if(sequences_.begin(), sequences_.end(), [](const auto& s) { return !s->sequence.stopped(); }));
}

void Behaviour::Invoke(std::function<void()> action, double delaySeconds) {
  // A zero period marks a one-shot, so InvokeRepeating with a zero or negative period also fires
  // just once.
  InvokeRepeating(std::move(action), delaySeconds, 0.0);
}

void Behaviour::InvokeRepeating(std::function<void()> action, double delaySeconds, double periodSeconds) {
  auto invoke = std::make_unique<ScheduledInvoke>();
  invoke->action = std::move(action);
  invoke->due = engine().time().time() + std::max(0.0, delaySeconds);
  invoke->period = std::max(0.0, periodSeconds);
  invokes_.push_back(std::move(invoke));
}

void Behaviour::CancelInvoke() {
  for (auto& i : invokes_) i->cancelled = true;
}

bool Behaviour::IsInvoking() const {
  return std::any_of(invokes_.begin(), invokes_.end(), [](const auto& i) { return !i->cancelled; });
}

void Behaviour::AdvanceTimers(const Time& time) {
  // Index loops: a step may start new sequences or invokes, which then wait for the next frame.
  const std::size_t sequenceCount = sequences_.size();
  for (std::size_t i = 0; i < sequenceCount; ++i) {
    TimedSequence& s = sequences_[i]->sequence;
    if (!s.stopped() && !s.Advance(time)) s.Stop();
  }
  std::erase_if(sequences_, [](const auto& s) { return s->sequence.stopped(); });

  // Counted after the sequences have stepped, so an invoke they add with no delay fires in this
  // pass, while one added by an action waits for the next.
  const std::size_t invokeCount = invokes_.size();
  for (std::size_t i = 0; i < invokeCount; ++i) {
    ScheduledInvoke& inv = *invokes_[i];
    for (int runs = 0; !inv.cancelled && time.time() + 1e-6 >= inv.due; ++runs) {
      // With a 0.001 s period and a 0.05 s frame about 50 runs are due; 16 happen, and the next is
      // set 0.001 s from now.
      if (runs == kMaxInvokeRunsPerFrame) {
        inv.due = time.time() + inv.period;  // drop the backlog rather than spin
        break;
      }
      // The entry is updated before its action runs, so a CancelInvoke made inside the action
      // holds and IsInvoking no longer counts a spent one-shot.
      if (inv.period > 0.0)
        inv.due += inv.period;
      else
        inv.cancelled = true;
      inv.action();
    }
  }
  std::erase_if(invokes_, [](const auto& i) { return i->cancelled; });
}

PrefStore& Behaviour::prefs() const { return engine().prefs(); }
Time& Behaviour::time() const { return engine().time(); }
Random& Behaviour::random() const { return engine().random(); }
Log& Behaviour::log() const { return engine().log(); }
void Behaviour::LogInfo(std::string_view text) const { engine().log().Info("game", text); }

SceneObject* Behaviour::Find(std::string_view name) const { return engine().Find(name); }
SceneObject* Behaviour::FindWithTag(std::string_view tag) const { return engine().FindWithTag(tag); }
std::vector<SceneObject*> Behaviour::FindAllWithTag(std::string_view tag) const { return engine().FindAllWithTag(tag); }

// The request goes to the target's own scene, which may differ from this behaviour's.
void Behaviour::Destroy(SceneObject& target) const { target.scene().Destroy(target); }
void Behaviour::Destroy(Component& target) const { target.scene().Destroy(target); }

}  // namespace platform
