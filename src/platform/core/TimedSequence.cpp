/*
 * Runs a list of steps as a small state machine that calls to Advance resume. next_ marks the
 * current step, and waiting_ says that a wait armed for it has not yet been seen to pass. Advance
 * runs steps until a wait is still open or a loop asks to repeat, and returns true in both cases;
 * it returns false when the steps run out or the sequence is stopped.
 */
#include "platform/core/TimedSequence.h"

#include "platform/core/Time.h"

namespace platform {

namespace {
// Frame times are sums of floats: a wait of 0.2 s at 60 frames a second must end on frame 12, not 13.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

TimedSequence& TimedSequence::Then(std::function<void()> action) {
  steps_.push_back(Step{Step::Kind::Action, std::move(action), {}, {}});
  return *this;
}

TimedSequence& TimedSequence::AddWait(Interval interval) {
  steps_.push_back(Step{Step::Kind::Wait, {}, {}, interval});
  return *this;
}

TimedSequence& TimedSequence::Loop(std::function<bool()> body, Interval interval) {
  steps_.push_back(Step{Step::Kind::Loop, {}, std::move(body), interval});
  return *this;
}

void TimedSequence::Arm(const Interval& interval, const Time& time) {
  waiting_ = true;
  waitKind_ = interval;
  switch (interval.kind) {
    case Interval::Kind::GameSeconds: waitUntil_ = time.time() + interval.seconds; break;
    case Interval::Kind::RealSeconds: waitUntil_ = time.unscaledTime() + interval.seconds; break;
    case Interval::Kind::Frame: waitFrame_ = time.frameCount(); break;
  }
}

bool TimedSequence::WaitOver(const Time& time) const {
  switch (waitKind_.kind) {
    case Interval::Kind::GameSeconds: return time.time() + kTimeEpsilon >= waitUntil_;
    case Interval::Kind::RealSeconds: return time.unscaledTime() + kTimeEpsilon >= waitUntil_;
    // A frame wait armed on frame 10 ends on frame 11, whatever the time scale.
    case Interval::Kind::Frame: return time.frameCount() > waitFrame_;
  }
  return true;
}

bool TimedSequence::Advance(const Time& time) {
  while (!stopped_ && next_ < steps_.size()) {
    if (waiting_) {
      if (!WaitOver(time)) return true;
      waiting_ = false;
      // A passed wait finishes a Wait step, while a Loop step stays current and runs its body
      // again.
      if (steps_[next_].kind == Step::Kind::Wait) {
        ++next_;
        continue;
      }
    }
    Step& step = steps_[next_];
    switch (step.kind) {
      case Step::Kind::Action:
        ++next_;
        if (step.action) step.action();
        break;
      case Step::Kind::Wait: Arm(step.interval, time); break;
      case Step::Kind::Loop:
        if (step.loop && step.loop() && !stopped_) {
          // Returning here limits the body to one run per Advance, even when the interval is zero.
          Arm(step.interval, time);
          return true;
        }
        ++next_;
        break;
    }
  }
  return false;
}

}  // namespace platform
