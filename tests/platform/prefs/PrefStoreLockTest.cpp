// One game per data directory: a second copy started on the same directory plays on a copy of the
// saved state in memory and saves nothing, so the first copy's writes are never overwritten or moved
// aside, however the two are started and stopped.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefTestSupport.h"

namespace {

using platform::Log;
using platform::LogCapture;
using platform::PrefStore;
using namespace prefs_test;

constexpr int kWrites = 300;

struct Report {
  int persistent = -1;
  int seed = -1;        // the counter as the copy found it when it opened
  int last = -1;        // the counter after its last write
  int lines = -1;       // store log lines of the copy
  int anotherCopy = 0;  // of them, lines that say another copy holds the directory
  int notice = 0;       // the copy has words for the player about not saving
};

bool ReadFully(int fd, void* buf, std::size_t n) {
  auto* p = static_cast<char*>(buf);
  while (n > 0) {
    pollfd pfd{fd, POLLIN, 0};
    if (::poll(&pfd, 1, 30000) <= 0) return false;  // a copy that hangs fails the test, not the run
    const ssize_t got = ::read(fd, p, n);
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

void Signal(int fd) {
  const char byte = 1;
  if (::write(fd, &byte, 1) != 1) ADD_FAILURE() << "cannot signal a copy";
}

void Await(int fd) {
  char byte = 0;
  if (!ReadFully(fd, &byte, 1)) ::_exit(9);
}

// One copy of the game in a child process. It opens the store when told to go, reports, writes
// kWrites increments of "counter" when told to write, reports again and exits when told to.
class Copy {
 public:
  // `goFd`: the read end of the pipe the parent signals to open the store (it may be shared).
  Copy(const fs::path& dir, int goFd) {
    if (::pipe(write_) != 0 || ::pipe(exit_) != 0 || ::pipe(report_) != 0) ADD_FAILURE() << "pipe";
    pid_ = ::fork();
    if (pid_ == 0) Run(dir, goFd);
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;
  ~Copy() {
    if (pid_ > 0) Finish();
    for (int* p : {write_, exit_, report_}) {
      ::close(p[0]);
      ::close(p[1]);
    }
  }

  Report Opened() { return Next(); }
  void Write() { Signal(write_[1]); }
  Report Written() { return Next(); }
  void Exit() {
    Signal(exit_[1]);
    Finish();
  }

 private:
  [[noreturn]] void Run(const fs::path& dir, int goFd) {
    Await(goFd);
    Log log;
    log.SetConsoleLevel(spdlog::level::off);
    LogCapture cap(log);
    auto store = PrefStore::Open(dir, log);
    Report r;
    r.persistent = store->IsPersistent() ? 1 : 0;
    r.seed = store->GetInt("counter");
    r.notice = store->notSaving() == PrefStore::NotSaving::AnotherCopy ? 1 : 0;
    auto tell = [&] {
      r.lines = static_cast<int>(cap.Lines().size());
      r.anotherCopy = cap.Contains("another copy") ? 1 : 0;
      if (::write(report_[1], &r, sizeof r) != sizeof r) ::_exit(8);
    };
    tell();
    Await(write_[0]);
    for (int i = 0; i < kWrites; ++i) store->SetInt("counter", store->GetInt("counter") + 1);
    r.last = store->GetInt("counter");
    tell();
    Await(exit_[0]);
    store.reset();
    ::_exit(0);
  }

  Report Next() {
    Report r;
    if (!ReadFully(report_[0], &r, sizeof r)) ADD_FAILURE() << "a copy did not report";
    return r;
  }

  void Finish() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy failed";
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int write_[2]{};
  int exit_[2]{};
  int report_[2]{};
};

void Seed(const fs::path& dir, int counter) {
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  PrefStore::Open(dir, log)->SetInt("counter", counter);
}

int Saved(const fs::path& dir) {
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  LogCapture cap(log);
  auto store = PrefStore::Open(dir, log);
  EXPECT_TRUE(store->IsPersistent()) << "the directory is still locked after both copies ended";
  EXPECT_EQ(cap.Lines().size(), 0u) << DescribeLines(cap);
  return store->GetInt("counter");
}

void ExpectSecondCopy(const Report& r, int savedAtItsStart) {
  EXPECT_EQ(r.persistent, 0);
  EXPECT_EQ(r.seed, savedAtItsStart) << "the second copy does not start from the saved values";
  EXPECT_EQ(r.lines, 1) << "one clear line, nothing else";
  EXPECT_EQ(r.anotherCopy, 1);
  EXPECT_EQ(r.notice, 1);
}

struct Order {
  const char* name;
  bool firstExitsFirst;  // the first copy ends while the second still plays (and writes afterwards)
};

void PrintTo(const Order& o, std::ostream* os) { *os << o.name; }

class PrefStoreTwoCopies : public testing::TestWithParam<Order> {};

TEST_P(PrefStoreTwoCopies, TheSecondCopySavesNothingAndLosesNothingOfTheFirst) {
  TempDir dir;
  Seed(dir.Path(), 1000);
  int goA[2];
  int goB[2];
  ASSERT_EQ(::pipe(goA), 0);
  ASSERT_EQ(::pipe(goB), 0);
  Copy a(dir.Path(), goA[0]);
  Copy b(dir.Path(), goB[0]);
  Signal(goA[1]);
  const Report openedA = a.Opened();
  EXPECT_EQ(openedA.persistent, 1);
  EXPECT_EQ(openedA.lines, 0);
  Signal(goB[1]);
  ExpectSecondCopy(b.Opened(), 1000);

  Report doneA;
  Report doneB;
  if (GetParam().firstExitsFirst) {
    a.Write();
    doneA = a.Written();
    a.Exit();
    b.Write();  // the lock is free now, but this copy already plays from memory
    doneB = b.Written();
    b.Exit();
  } else {
    a.Write();
    b.Write();
    doneA = a.Written();
    doneB = b.Written();
    b.Exit();
    a.Exit();
  }
  EXPECT_EQ(doneA.last, 1000 + kWrites);
  EXPECT_EQ(doneB.last, 1000 + kWrites) << "the second copy counts on from its own copy";
  EXPECT_EQ(Saved(dir.Path()), 1000 + kWrites) << "writes of the first copy were lost";
  EXPECT_TRUE(BrokenFiles(dir.Path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Orders, PrefStoreTwoCopies,
                         testing::Values(Order{"SecondEndsFirst", false}, Order{"FirstEndsFirst", true}),
                         [](const testing::TestParamInfo<Order>& p) { return p.param.name; });

TEST(PrefStoreTwoCopies, StartedAtOnceOnAFreshDirectoryExactlyOneSaves) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir root;
    const fs::path dir = root / "fresh";  // not even the directory exists yet
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    Copy a(dir, go[0]);
    Copy b(dir, go[0]);
    Signal(go[1]);
    Signal(go[1]);
    const Report ra = a.Opened();
    const Report rb = b.Opened();
    ASSERT_EQ(ra.persistent + rb.persistent, 1) << "exactly one copy owns the directory";
    Copy& owner = ra.persistent == 1 ? a : b;
    Copy& other = ra.persistent == 1 ? b : a;
    const Report& ownerOpened = ra.persistent == 1 ? ra : rb;
    EXPECT_EQ(ownerOpened.lines, 0);
    ExpectSecondCopy(ra.persistent == 1 ? rb : ra, 0);
    owner.Write();
    other.Write();
    const int last = owner.Written().last;
    other.Written();
    other.Exit();
    owner.Exit();
    EXPECT_EQ(Saved(dir), last);
    EXPECT_TRUE(BrokenFiles(dir).empty()) << "a copy moved the other's store aside";
    ::close(go[0]);
    ::close(go[1]);
  }
}

}  // namespace
