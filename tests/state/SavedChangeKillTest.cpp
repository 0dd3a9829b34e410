// The game's changes of several keys survive a kill at every write that reaches the disk: after the
// store is opened again, the keys of one change are all as before or all as after, never mixed.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/prefs/KillSwitchVfs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefTestSupport.h"
#include "state/Balances.h"
#include "state/SavedKeys.h"

namespace {

using platform::Log;
using platform::PrefStore;
using prefs_test::KillSwitchVfs;
using prefs_test::TempDir;
namespace fs = std::filesystem;
namespace keys = state::keys;

struct Change {
  std::string name;
  std::function<void(PrefStore&)> before;  // the saved state the change starts from
  std::function<void(PrefStore&)> apply;   // the game's operation
  std::vector<std::string> keys;           // every key the change writes
};

std::vector<Change> Changes() {
  std::vector<std::string> defaults;
  for (const auto& write : state::FirstStartDefaults()) defaults.push_back(write.key);
  return {
      {"ParkingReward",
       [](PrefStore& s) {
         s.SetInt(keys::MoneyAmount, 15000);
         s.SetInt(keys::RubiesAmount, 3);
       },
       [](PrefStore& s) { state::AddToBalances(s, 5000, 1); },
       {std::string(keys::MoneyAmount), std::string(keys::RubiesAmount)}},
      {"CarPurchase",
       [](PrefStore& s) { s.SetInt(keys::MoneyAmount, 150000); },
       [](PrefStore& s) {
         state::SpendIfAffordable(s, keys::MoneyAmount, 135000, [&] { s.SetInt("isAudiQ8Sold", 1); });
       },
       {std::string(keys::MoneyAmount), "isAudiQ8Sold"}},
      // A long plate text makes the change span several pages of the WAL.
      {"PlateWithRubies",
       [](PrefStore& s) {
         s.SetInt(keys::RubiesAmount, 12);
         s.SetString(keys::theLicensePlate, "LX2740");
       },
       [](PrefStore& s) {
         PrefStore::Transaction change(s);
         state::AddToBalance(s, keys::RubiesAmount, -5);
         s.SetString(keys::theLicensePlate, std::string(9000, 'P'));
         change.Commit();
       },
       {std::string(keys::RubiesAmount), std::string(keys::theLicensePlate)}},
      {"FirstStartDefaults",
       [](PrefStore& s) {
         s.SetString(keys::theLicensePlate, "OLD 42");
         s.SetInt(keys::carSel, 7);
       },
       [](PrefStore& s) { state::WriteFirstStartDefaults(s); }, defaults},
  };
}

using Snapshot = std::vector<std::string>;  // one printable value per key

Snapshot Take(const PrefStore& s, const std::vector<std::string>& keyList) {
  Snapshot out;
  for (const auto& key : keyList) {
    out.push_back(!s.HasKey(key) ? "<missing>"
                                 : std::to_string(s.GetInt(key)) + "|" + std::to_string(s.GetFloat(key)) + "|" +
                                       std::to_string(s.GetString(key).size()) + ":" + s.GetString(key).substr(0, 8));
  }
  return out;
}

struct QuietLog : Log {
  QuietLog() { SetConsoleLevel(spdlog::level::off); }
};

// Runs the change in a child process that dies right before write number `killAt` (0: it does not
// die). Returns how many writes the change made, or -1 when the child did not run as planned.
int RunChild(const fs::path& dir, const Change& change, int killAt) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::close(fds[0]);
    KillSwitchVfs::Install();
    QuietLog log;
    auto store = PrefStore::Open(dir, log);
    if (!store->IsPersistent()) ::_exit(2);
    KillSwitchVfs::Arm(killAt);
    change.apply(*store);
    const int writes = KillSwitchVfs::Writes();
    KillSwitchVfs::Arm(0);
    if (::write(fds[1], &writes, sizeof writes) != sizeof writes) ::_exit(3);
    ::_exit(0);
  }
  ::close(fds[1]);
  int writes = -1;
  if (::read(fds[0], &writes, sizeof writes) != sizeof writes) writes = -1;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (killAt > 0) return killed ? killAt : -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? writes : -1;
}

void Prepare(const fs::path& dir, const Change& change) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  QuietLog log;
  change.before(*PrefStore::Open(dir, log));
}

TEST(SavedChanges, AKillAtAnyWriteLeavesAChangeWholeOrUndone) {
  TempDir root;
  const fs::path dir = root / "data";
  int kills = 0;
  int splits = 0;
  for (const Change& change : Changes()) {
    SCOPED_TRACE(change.name);
    Prepare(dir, change);
    Snapshot old;
    {
      QuietLog log;
      old = Take(*PrefStore::Open(dir, log), change.keys);
    }
    const int writes = RunChild(dir, change, 0);
    ASSERT_GT(writes, 0) << "the change never reached the disk; the test proves nothing";
    Snapshot done;
    {
      QuietLog log;
      done = Take(*PrefStore::Open(dir, log), change.keys);
    }
    ASSERT_NE(old, done);

    for (int k = 1; k <= writes; ++k) {
      SCOPED_TRACE("killed before write " + std::to_string(k) + " of " + std::to_string(writes));
      Prepare(dir, change);
      ASSERT_EQ(RunChild(dir, change, k), k) << "the child was not killed where aimed";
      ++kills;
      QuietLog log;
      platform::LogCapture cap(log);
      auto store = PrefStore::Open(dir, log);
      ASSERT_TRUE(store->IsPersistent());
      EXPECT_EQ(cap.Lines().size(), 0u) << prefs_test::DescribeLines(cap);
      const Snapshot now = Take(*store, change.keys);
      if (now != old && now != done) {
        ++splits;
        ADD_FAILURE() << "the store holds part of the change";
      }
    }
  }
  std::printf("aimed kills: %d, split changes: %d\n", kills, splits);
}

}  // namespace
