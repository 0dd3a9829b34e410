#pragma once
// TimedSequence: a list of steps run by a behaviour over time — actions, waits in game seconds (scaled
// by the time scale, so a paused game holds them), waits in real seconds, waits of one frame, and
// loops that repeat an action until it says stop. Started with Behaviour::StartSequence, which runs
// the steps up to the first wait at once; the rest run in the engine's timer step of later frames.
// A sequence ends when its last step has run, when it is stopped, when its owner is destroyed, and
// when its owner's object is deactivated.

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Time;

// How long to wait between two runs of a loop step.
struct Interval {
  enum class Kind { GameSeconds, RealSeconds, Frame };
  Kind kind = Kind::Frame;
  double seconds = 0.0;

  static Interval GameSeconds(double s) { return {Kind::GameSeconds, s}; }
  static Interval RealSeconds(double s) { return {Kind::RealSeconds, s}; }
  static Interval Frame() { return {Kind::Frame, 0.0}; }
};

class TimedSequence {
 public:
  TimedSequence& Then(std::function<void()> action);
  TimedSequence& WaitSeconds(double gameSeconds) { return AddWait(Interval::GameSeconds(gameSeconds)); }
  TimedSequence& WaitRealSeconds(double seconds) { return AddWait(Interval::RealSeconds(seconds)); }
  TimedSequence& WaitFrame() { return AddWait(Interval::Frame()); }
  // Runs `body`; while it returns true, waits `interval` and runs it again.
  TimedSequence& Loop(std::function<bool()> body, Interval interval = Interval::Frame());

  bool empty() const { return steps_.empty(); }
  // Ends the sequence; safe to call from one of its own steps.
  void Stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }

  // Runs due steps; false once the sequence has finished. Called by the owning behaviour.
  bool Advance(const Time& time);

 private:
  TimedSequence& AddWait(Interval interval);

  struct Step {
    enum class Kind { Action, Wait, Loop } kind;
    std::function<void()> action;
    std::function<bool()> loop;
    Interval interval;
  };
  // Arms the wait that must pass before the current step may continue.
  void Arm(const Interval& interval, const Time& time);
  bool WaitOver(const Time& time) const;

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool waiting_ = false;
  Interval waitKind_{};
  double waitUntil_ = 0.0;
  std::int64_t waitFrame_ = 0;
  bool stopped_ = false;
};

// A repeating (or one-shot) call: first after `delay` game seconds, then every `period` (0 = once).
struct ScheduledInvoke {
  std::function<void()> action;
  double due = 0.0;
  double period = 0.0;
  bool cancelled = false;
};

}  // namespace platform
