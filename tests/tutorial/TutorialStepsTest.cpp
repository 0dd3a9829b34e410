/*
 * Checks the tutorial's step order with a table: each row lists the step calls to make on the
 * manager and the step, panels and hints that must result. One scene serves all rows, and Step1()
 * takes it back to the beginning before each. The calls go straight to the manager, so neither the
 * car nor the on-screen controls take part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tutorial/TutorialFixture.h"

namespace {

using Steps = tutorial::TutorialUIManager;

class TutorialStepsTest : public testsupport::TutorialSceneTest {};

TEST_F(TutorialStepsTest, EachControlMovesOnOnlyFromTheStepBeforeIt) {
  struct Case {
    const char* what;
    std::vector<void (Steps::*)()> calls;  // after the behaviour's start (step 1)
    int step;
    // Compared as text with PanelsShown(): 00100 means that only the gas panel is up.
    const char* panels;  // start, gear, gas, drive, handbrake
    const char* hints;   // engine finger, gear finger, gas hint, gas hint 2
  };
  const Case cases[] = {
      {"the start: start the engine", {}, 1, "10000", "1000"},
      {"engine started: drag the gear slider", {&Steps::Step2}, 2, "01000", "0100"},
      {"gear slider dragged: press the gas", {&Steps::Step2, &Steps::Step3}, 3, "00100", "0011"},
      {"gas pressed: drive", {&Steps::Step2, &Steps::Step3, &Steps::Step4}, 4, "00010", "0000"},
      {"in the bay: the handbrake", {&Steps::Step2, &Steps::Step3, &Steps::Step4, &Steps::Step5}, 5, "00001", "0000"},
      {"gas before the gear slider stays at step 2", {&Steps::Step2, &Steps::Step4}, 2, "01000", "0100"},
      {"the gear slider before the engine does nothing",
       {&Steps::Step3, &Steps::Step4, &Steps::Step5},
       1,
       "10000",
       "1000"},
      {"a control used twice does not skip a step",
       {&Steps::Step2, &Steps::Step2, &Steps::Step3, &Steps::Step3},
       3,
       "00100",
       "0011"},
      {"the bay before the drive step shows no handbrake panel", {&Steps::Step2, &Steps::Step5}, 2, "01000", "0100"},
      {"no going back from the drive step",
       {&Steps::Step2, &Steps::Step3, &Steps::Step4, &Steps::Step2},
       4,
       "00010",
       "0000"},
      {"done: every panel hides, the step and the hints stay",
       {&Steps::Step2, &Steps::Step3, &Steps::Step6},
       3,
       "00000",
       "0011"},
  };
  Build();
  engine.RunFrames(1);  // the behaviour's start is step 1
  // Rows run in sequence on the same manager, so each begins with what the last one left: the row
  // that ends in step 5 is followed by one whose Step2 counts only because Step1 was called again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    steps->Step1();  // always acts: a fresh tutorial
    for (auto call : c.calls) (steps->*call)();
    EXPECT_EQ(steps->stepInt, c.step);
    EXPECT_EQ(PanelsShown(), c.panels);
    EXPECT_EQ(HintsShown(), c.hints);
  }
}

}  // namespace
