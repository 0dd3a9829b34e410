/*
 * Follows the money and rubies balances from the saved store to the labels and script fields that
 * show them. The store holds the real amounts; the scripts keep copies that can fall behind until
 * a script starts, refreshes or changes a balance. The tests change the store directly or through
 * the balance functions, run a frame where a script has to start, and then compare store, copies
 * and labels. The last test covers the way from the wallet's script to the car shop scene.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "state/AdCurrencyTextUpdated.h"
#include "state/Balances.h"
#include "state/GameControlScript.h"
#include "state/MoneyManagerScript.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"

namespace {

using platform::Engine;
using platform::ui::Text;
using state::keys::MoneyAmount;
using state::keys::RubiesAmount;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// A menu screen: two labels and the behaviour that fills them, woken as an authored scene is.
template <class Script>
Script& BuildScreen(Engine& engine) {
  // The authoring object lives until the function returns, so both labels are already attached to
  // the script when it goes out of scope.
  platform::Scene& scene = engine.activeScene();
  auto authoring = scene.BeginAuthoring();
  auto& script = scene.CreateObject("Wallet").AddComponent<Script>();
  script.moneyText = scene.CreateObject("MoneyText").AddComponent<Text>();
  script.rubiesText = scene.CreateObject("RubiesText").AddComponent<Text>();
  return script;
}

// The name must belong to an existing object with a Text, because both lookups are dereferenced
// directly.
std::string Label(Engine& engine, const char* name) { return engine.Find(name)->GetComponent<Text>()->text; }

TEST(WalletLabels, MenuShowsTheStoredBalancesGroupedByThousands) {
  struct Case {
    std::int32_t money, rubies;
    const char* separator;
    const char* moneyLabel;
    const char* rubiesLabel;
  };
  // The minus sign must not count as a digit, or -100 would get a separator after it. kMin also
  // catches code that negates the amount first, as its positive value does not fit in 32 bits.
  const Case cases[] = {
      {0, 0, ",", "0", "0"},  // a fresh store
      {-100, 7, ",", "-100", "7"},
      {1234567, 1000, ",", "1,234,567", "1,000"},
      {1234567, 1000, ".", "1.234.567", "1.000"},  // the player's locale decides the separator
      {kMax, kMin, ",", "2,147,483,647", "-2,147,483,648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moneyLabel);
    // The separator is part of the engine's configuration, so each case needs an engine of its
    // own.
    auto config = testsupport::TestEngineConfig();
    config.numberFormat.groupSeparator = c.separator;
    Engine engine(std::move(config));
    // A zero is not written, so the first case reads keys that do not exist.
    if (c.money != 0) engine.prefs().SetInt(MoneyAmount, c.money);
    if (c.rubies != 0) engine.prefs().SetInt(RubiesAmount, c.rubies);
    auto& screen = BuildScreen<state::MoneyManagerScript>(engine);
    engine.RunFrames(1);
    EXPECT_EQ(Label(engine, "MoneyText"), c.moneyLabel);
    EXPECT_EQ(Label(engine, "RubiesText"), c.rubiesLabel);
    // The script's own fields are checked too, as they hold the plain numbers behind the formatted
    // labels.
    EXPECT_EQ(screen.moneyAmount, c.money);
    EXPECT_EQ(screen.rubiesAmount, c.rubies);
  }
}

class WalletTest : public testsupport::EngineTest {};

TEST_F(WalletTest, LabelsAreNotLiveUntilTheRefreshRuns) {
  auto& screen = BuildScreen<state::AdCurrencyTextUpdated>(engine);
  engine.RunFrames(1);
  EXPECT_EQ(Label(engine, "MoneyText"), "") << "this screen writes its labels only when asked";
  // Only the store changes here; the labels stay as they are until UpdateCurrencyTextBoth() reads
  // it again.
  state::AddToBalance(prefs(), MoneyAmount, 3500);  // a rewarded video paid out
  state::AddToBalance(prefs(), RubiesAmount, 1);
  screen.UpdateCurrencyTextBoth();
  EXPECT_EQ(Label(engine, "MoneyText"), "3,500");
  EXPECT_EQ(Label(engine, "RubiesText"), "1");

  screen.rubiesText.Reset();  // a label missing from the screen is skipped, nothing breaks
  state::AddToBalance(prefs(), MoneyAmount, 1);
  screen.UpdateCurrencyTextBoth();
  EXPECT_EQ(Label(engine, "MoneyText"), "3,501");
}

TEST_F(WalletTest, FreeMoneyAddsToTheStoredBalancesAndSharesTheCopies) {
  auto& first = scene().CreateObject("A").AddComponent<state::GameControlScript>();
  // The second instance is there because the amounts are static and so shared by both scripts.
  scene().CreateObject("B").AddComponent<state::GameControlScript>();
  prefs().SetInt(MoneyAmount, 200);
  engine.RunFrames(1);
  EXPECT_EQ(state::GameControlScript::moneyAmount, 200) << "loaded when an instance starts";

  state::AddToBalance(prefs(), MoneyAmount, 3500);  // credited since the script started
  state::AddToBalance(prefs(), RubiesAmount, 1);
  first.FreeMoney();
  // 200 + 3500 + 1000000 = 1003700. Adding to the copy loaded at the start would give 1000200 and
  // lose the credit made in between.
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 1003700);
  EXPECT_EQ(prefs().GetInt(RubiesAmount), 1000001);
  EXPECT_EQ(state::GameControlScript::moneyAmount, 1003700);
  EXPECT_EQ(state::GameControlScript::rubiesAmount, 1000001);
}

TEST_F(WalletTest, RepeatedFreeMoneyStopsAtTheLimitInsteadOfWrapping) {
  auto& script = scene().CreateObject("A").AddComponent<state::GameControlScript>();
  // Each press adds 1000000. After 2147 presses the balance is 2147000000, the next one reaches
  // the limit of 2147483647, and the rest must leave it there.
  for (int press = 0; press < 2200; ++press) script.FreeMoney();
  EXPECT_EQ(prefs().GetInt(MoneyAmount), kMax);
  EXPECT_EQ(prefs().GetInt(RubiesAmount), kMax);
  EXPECT_EQ(state::GameControlScript::moneyAmount, kMax);
}

TEST_F(WalletTest, BalanceChangesSaturateAndGuardedDebitsNeedTheFullCost) {
  struct Case {
    std::int32_t start;
    std::int64_t delta;
    std::int32_t expected;
  };
  // The delta has 64 bits, and cutting it to 32 bits before adding would be wrong: kMin plus the
  // largest 32-bit number is only -1, while the full span of 4294967295 reaches kMax.
  const Case adds[] = {
      {100, -200, -100},  // an unguarded fine goes below zero
      {kMax - 5, 1000000, kMax},
      {kMin + 5, -700, kMin},
      {0, std::numeric_limits<std::int64_t>::max(), kMax},
      {0, std::numeric_limits<std::int64_t>::min(), kMin},
      // A credit of the whole 32-bit span lands exactly on the other limit.
      {kMin, (std::int64_t{1} << 32) - 1, kMax},
      {kMin, (std::int64_t{1} << 32) - 2, kMax - 1},
      {kMax, -((std::int64_t{1} << 32) - 1), kMin},
  };
  for (const Case& c : adds) {
    prefs().SetInt(MoneyAmount, c.start);
    // The returned balance and the stored one are checked separately, since callers may use
    // either.
    EXPECT_EQ(state::AddToBalance(prefs(), MoneyAmount, c.delta), c.expected);
    EXPECT_EQ(prefs().GetInt(MoneyAmount), c.expected);
  }

  prefs().SetInt(MoneyAmount, 135000);
  // One unit short is refused and leaves the balance alone; the exact price is accepted and leaves
  // 0.
  EXPECT_FALSE(state::SpendIfAffordable(prefs(), MoneyAmount, 135001));
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 135000);
  EXPECT_TRUE(state::SpendIfAffordable(prefs(), MoneyAmount, 135000));
  EXPECT_EQ(prefs().GetInt(MoneyAmount), 0);
}

TEST_F(WalletTest, GoToShopLoadsTheCarShopOnlyWhereItExists) {
  auto& script = scene().CreateObject("A").AddComponent<state::GameControlScript>();
  {
    // The capture ends with this block, so it covers only the attempt made before CarShop is
    // registered.
    platform::LogCapture capture(engine.log());
    script.GoToShop();
    engine.RunFrames(1);
    EXPECT_TRUE(capture.Contains("'CarShop'"));
    EXPECT_EQ(engine.activeScene().name(), "");
  }
  // Once the name is registered the same call succeeds, and the 7 given here comes back as the
  // build index of the active scene.
  engine.scenes().Register({"CarShop", 7, nullptr});
  script.GoToShop();
  engine.RunFrames(1);
  EXPECT_EQ(engine.activeScene().name(), "CarShop");
  EXPECT_EQ(engine.activeScene().buildIndex(), 7);
}

}  // namespace
