/*
 * Binds member functions of two behaviours into one callable and runs it twice, with one behaviour
 * destroyed in between. A shared journal records which operations ran and in what order.
 */
#include "platform/core/Call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "support/EngineFixture.h"

namespace {

class Counter : public platform::Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  void Open() { journal->push_back(object().name() + ".Open"); }
  void Close() { journal->push_back(object().name() + ".Close"); }
};

class CallTest : public testsupport::EngineTest {};

TEST_F(CallTest, RunsInOrderAndDoesNothingOnceTheBehaviourIsGone) {
  std::vector<std::string> journal;
  auto& a = scene().CreateObject("A").AddComponent<Counter>();
  auto& b = scene().CreateObject("B").AddComponent<Counter>();
  // Open and Close write through this pointer without a check, so it must be set before the first
  // press.
  a.journal = b.journal = &journal;
  const auto press = platform::Calls(platform::Call(a, &Counter::Open), platform::Call(b, &Counter::Close),
                                     platform::Call(a, &Counter::Close));
  press();
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Open", "B.Close", "A.Close"}));

  journal.clear();
  scene().Destroy(a.object());
  // The destroy is carried out at the end of this frame. Until then A would still answer.
  engine.RunFrames(1);
  press();  // A is gone: only B's operation runs, and nothing crashes
  EXPECT_EQ(journal, (std::vector<std::string>{"B.Close"}));
}

}  // namespace
