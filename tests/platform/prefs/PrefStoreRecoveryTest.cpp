// Recovery: files that are not a usable store are moved aside and replaced, and a process killed in
// the middle of writing never loses an acknowledged value nor damages the file.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefTestSupport.h"

namespace {

using platform::Log;
using platform::LogCapture;
using platform::PrefStore;
using namespace prefs_test;

// Drives PrefStore::Open over files and directories it cannot take as a store, and over a store
// whose writing process was killed. The builders in the BadFiles table each leave one kind of
// damage at the path given here, and the parameterized test opens it twice: first to see it
// renamed and replaced, then to see that the replacement is reopened quietly. The durability test
// forks a child that reports progress through a pipe, kills it, and compares what was reported
// with what the reopened store holds. Each test works in its own temporary directory, so the tests
// share no files.
fs::path StoreFile(const fs::path& dir) { return dir / PrefStore::kFileName; }

// A valid store of ours spanning several pages.
void MakeOurStore(const fs::path& dir) {
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  auto store = PrefStore::Open(dir, log);
  // 200 values of 100 bytes make 20,000 bytes of content, so cutting the file in half or deleting
  // part of the keys affects whole pages. The letter cycles with the index: key track.27 holds
  // 'b'.
  for (int i = 0; i < 200; ++i) store->SetString("track." + std::to_string(i), std::string(100, char('a' + i % 26)));
}

// --- Files that are not a usable store -------------------------------------------------------------

struct BadFile {
  // Also becomes the test name suffix, so it must be unique and made of letters, digits or
  // underscores.
  std::string name;
  std::function<void(const fs::path& dir)> make;  // leaves prefs.sqlite3 (and maybe companions) in dir
};

// Order matters: MovedAsideFileStillOpensWithItsWal picks an entry by its index.
std::vector<BadFile> BadFiles() {
  return {
      {"RandomBytes",
       [](const fs::path& dir) {
         // A constant seed yields the same bytes on each run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         WriteBytes(StoreFile(dir), bytes);
       }},
      {"TruncatedStore",
       [](const fs::path& dir) {
         MakeOurStore(dir);
         // The first half still contains the SQLite header, so the file starts like a database but
         // is shorter than its header and pages say.
         fs::resize_file(StoreFile(dir), fs::file_size(StoreFile(dir)) / 2);
       }},
      // Half of its content lives in a WAL; replaying that WAL onto the fresh file would bring the
      // foreign table back.
      {"ForeignDatabaseWithLiveWal",
       [](const fs::path& dir) {
         RawDb db(StoreFile(dir));
         db.Exec("PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, points INTEGER);");
         db.Exec("INSERT INTO scores VALUES('ada', 3), ('bob', 5), ('cy', 8)");
         // Must come before db goes out of scope: closing the last connection normally folds the
         // WAL into the main file and deletes it, which would leave nothing to replay.
         db.KeepWalOnClose();
       }},
      // Every row still reads; only a full integrity check sees the damage.
      {"ReadableButDamaged",
       [](const fs::path& dir) {
         MakeOurStore(dir);
         // Keys compare as text, so 54 of the 200 rows go ('track.50' to 'track.59' and those
         // starting with 6 to 9), which gives pages back to the freelist. The temporary connection
         // closes at the semicolon, before the bytes are read for patching.
         RawDb(StoreFile(dir)).Exec("DELETE FROM prefs WHERE key > 'track.5'");
         std::string bytes = ReadBytes(StoreFile(dir));
         // The count is a big-endian 32-bit number at offsets 36 to 39. Adding 3 here makes the
         // header claim, say, 5 free pages where the list has 2, while the table itself stays
         // untouched.
         bytes[39] = static_cast<char>(bytes[39] + 3);  // low byte of the header's freelist page count
         WriteBytes(StoreFile(dir), bytes);
       }},
      {"OurTableWrongApplicationId",
       [](const fs::path& dir) {
         MakeOurStore(dir);
         // Table and rows stay valid; just the marker in the header differs, so looking at the
         // schema alone would accept this file.
         RawDb(StoreFile(dir)).Exec("PRAGMA application_id = 7");
       }},
      {"OurApplicationIdWrongColumns",
       [](const fs::path& dir) {
         MakeOurStore(dir);
         RawDb(StoreFile(dir)).Exec("ALTER TABLE prefs ADD COLUMN note TEXT");
       }},
      {"OurStorePlusAForeignTable",
       [](const fs::path& dir) {
         MakeOurStore(dir);
         RawDb(StoreFile(dir)).Exec("CREATE TABLE cheats(code TEXT)");
       }},
  };
}

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; otherwise it
// would dump the raw bytes of the struct.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class PrefStoreBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(PrefStoreBadFile, IsMovedAsideAndAFreshStoreStarts) {
  TempDir dir;
  GetParam().make(dir.Path());
  const fs::path file = StoreFile(dir.Path());
  std::map<std::string, std::string> original;  // companion suffix -> bytes
  // The bytes are taken before Open, because afterwards these names belong to the fresh store. For
  // -shm just its presence is noted, as it is an index SQLite can rebuild from the WAL.
  for (const char* suffix : {"", "-wal"}) {
    if (fs::exists(file.string() + suffix)) original[suffix] = ReadBytes(file.string() + suffix);
  }
  const bool hadShm = fs::exists(file.string() + "-shm");

  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  {
    LogCapture cap(log);
    auto store = PrefStore::Open(dir.Path(), log);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->KeyCount(), 0u);
    EXPECT_EQ(CountLevel(cap, kWarn), 1u) << DescribeLines(cap);
    // Together with the count above, this means the one warning is the whole output: no extra info
    // or error lines.
    EXPECT_EQ(cap.Lines().size(), 1u) << DescribeLines(cap);

    const auto broken = BrokenFiles(dir.Path());
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_TRUE(cap.Contains(broken[0])) << "the warning must name the new file\n" << DescribeLines(cap);
    for (const auto& [suffix, bytes] : original) {
      // The companion suffix goes after the new name, since SQLite looks for a WAL under the
      // database's own name plus "-wal".
      EXPECT_TRUE(SameBytes(ReadBytes(dir / (broken[0] + suffix)), bytes)) << "'" << suffix << "'";
    }
    if (hadShm) {
      EXPECT_TRUE(fs::exists(dir / (broken[0] + "-shm")));
    }
    // Written to the replacement and read back by the second Open below, after this scope has
    // destroyed the first store.
    store->SetInt("fresh", 42);
  }

  LogCapture cap(log);
  auto store = PrefStore::Open(dir.Path(), log);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("fresh"), 42);
  EXPECT_EQ(cap.Lines().size(), 0u) << DescribeLines(cap);
  EXPECT_EQ(BrokenFiles(dir.Path()).size(), 1u);
  // A leftover WAL replayed onto the fresh file would show up here as a second table, such as
  // scores.
  EXPECT_EQ(RawDb(file).Text("SELECT group_concat(name) FROM sqlite_schema WHERE type = 'table'"), "prefs");
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreBadFile, testing::ValuesIn(BadFiles()),
                         [](const testing::TestParamInfo<BadFile>& p) { return p.param.name; });

TEST(PrefStoreRecovery, MovedAsideFileStillOpensWithItsWal) {
  TempDir dir;
  // Index 2 is ForeignDatabaseWithLiveWal, so an entry inserted before it would change what this
  // test covers.
  BadFiles()[2].make(dir.Path());
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  PrefStore::Open(dir.Path(), log);
  const auto broken = BrokenFiles(dir.Path());
  ASSERT_EQ(broken.size(), 1u);
  // The rows were left in the WAL, so the count is 3 only if the WAL was moved along under the
  // matching name.
  EXPECT_EQ(RawDb(dir / broken[0]).Text("SELECT count(*) FROM scores"), "3");
}

TEST(PrefStoreRecovery, DirectoryInThePlaceOfTheStoreIsMovedAsideWithWhatItHolds) {
  TempDir dir;
  fs::create_directories(StoreFile(dir.Path()));
  // A file inside makes the directory non-empty, so it can't simply be removed, and its content
  // shows that the move kept it.
  WriteBytes(StoreFile(dir.Path()) / "note.txt", "kept");
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  LogCapture cap(log);
  auto store = PrefStore::Open(dir.Path(), log);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(CountLevel(cap, kWarn), 1u) << DescribeLines(cap);
  const auto broken = BrokenFiles(dir.Path());
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(ReadBytes(dir / broken[0] / "note.txt"), "kept");
  store->SetInt("laps", 3);
  // Closes the store first, so the value below is read from disk and not from a live cache.
  store.reset();
  EXPECT_EQ(PrefStore::Open(dir.Path(), log)->GetInt("laps"), 3);
}

TEST(PrefStoreRecovery, EmptyFileIsANewStoreNotABrokenOne) {
  TempDir dir;
  // SQLite treats a zero-length file as an empty database, so there is nothing here worth moving
  // aside or warning about.
  WriteBytes(StoreFile(dir.Path()), "");
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  LogCapture cap(log);
  PrefStore::Open(dir.Path(), log)->SetInt("laps", 3);
  auto store = PrefStore::Open(dir.Path(), log);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("laps"), 3);
  EXPECT_EQ(cap.Lines().size(), 0u) << DescribeLines(cap);
  EXPECT_TRUE(BrokenFiles(dir.Path()).empty());
}

TEST(PrefStoreRecovery, MovingAsideNeverOverwritesAnEarlierBrokenFile) {
  TempDir dir;
  // Take the names for this second and the next, so a numbered suffix is needed whichever the store sees.
  std::vector<std::string> earlier;
  const std::time_t now = std::time(nullptr);
  for (std::time_t t : {now, now + 1}) {
    std::tm tm{};
    // Local time, in the same format the store uses for its stamp; with UTC or another format the
    // planted names would not collide and the test would check nothing.
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    earlier.push_back(std::string(PrefStore::kFileName) + ".broken-" + stamp);
    WriteBytes(dir / earlier.back(), "earlier " + earlier.back());
  }
  WriteBytes(StoreFile(dir.Path()), "garbage");
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  EXPECT_TRUE(PrefStore::Open(dir.Path(), log)->IsPersistent());

  for (const auto& name : earlier) EXPECT_EQ(ReadBytes(dir / name), "earlier " + name);
  const auto broken = BrokenFiles(dir.Path());
  // The two planted files plus the one just moved.
  ASSERT_EQ(broken.size(), 3u);
  // Finds the one name that was not planted, which must be the file moved by this Open.
  const auto moved = std::find_if(broken.begin(), broken.end(), [&](const std::string& name) {
    return std::find(earlier.begin(), earlier.end(), name) == earlier.end();
  });
  ASSERT_NE(moved, broken.end());
  EXPECT_TRUE(*moved == earlier[0] + "-1" || *moved == earlier[1] + "-1") << *moved;
  EXPECT_EQ(ReadBytes(dir / *moved), "garbage");
}

// --- Killed while writing --------------------------------------------------------------------------

// The string written just before counter value v; checking it whole catches a torn multi-page commit.
std::string Payload(std::int32_t v) {
  // Zero means the counter was never saved. A missing payload reads back as an empty string, so
  // this must be empty for the comparison to hold in that state.
  if (v == 0) return {};
  std::string s(6000, '\0');
  // Bytes run from 1 to 251 and never hit NUL: for v = 1 the string starts at 2, reaches 251 at
  // index 249 and wraps to 1 at index 250. Neighbouring values of v differ in every byte, so a mix
  // of two payloads matches neither.
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>((static_cast<std::size_t>(v) + i) % 251 + 1);
  return s;
}

// Child: counts up from the stored value forever, acknowledging each value once both writes returned.
// The payload goes first, so on disk it always matches the counter or is one ahead, across any number
// of kills.
[[noreturn]] void CountUntilKilled(const fs::path& dir, int ackFd) {
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  auto store = PrefStore::Open(dir, log);
  // _exit skips the exit handlers and stdio flushing inherited from the test process by fork. The
  // codes 2 and 3 show up in the parent's failure message.
  if (!store->IsPersistent()) ::_exit(2);
  std::int32_t v = store->GetInt("counter");
  // The bound lets the child end by itself if nobody kills it.
  for (int i = 0; i < 1'000'000; ++i) {
    ++v;
    store->SetString("payload", Payload(v));
    store->SetInt("counter", v);
    // Reached after both setters returned, which makes v a promise the file must keep. Pipe writes
    // this small are atomic, so the parent never sees half a number.
    if (::write(ackFd, &v, sizeof v) != sizeof v) ::_exit(3);
  }
  ::_exit(0);
}

TEST(PrefStoreDurability, SigkillNeverLosesAnAcknowledgedWrite) {
  TempDir dir;
  // Varies the kill delays from run to run; the trace prints the seed so that the same delays can
  // be used again.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(200, 8000);

  // Carries the counter found on disk into the next round, because all rounds continue the same
  // store.
  std::int32_t stored = 0;
  int totalAcks = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      CountUntilKilled(dir.Path(), fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    // Waiting before reading means the child's end of the pipe is closed. With the parent's copy
    // closed too, the read loop below ends at end-of-file instead of blocking.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Fails if the child left through one of its _exit calls before the signal arrived.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    // A child killed before its first acknowledgement sends nothing, and then the value from the
    // previous round is still the lower bound.
    std::int32_t acked = stored;
    std::vector<char> buf;
    char chunk[4096];
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) buf.insert(buf.end(), chunk, chunk + n);
    ::close(fds[0]);
    // Values only go up, so the last one read is the highest acknowledged. For example, 12 bytes
    // hold three values and the third ends up in acked.
    for (std::size_t i = 0; i + sizeof acked <= buf.size(); i += sizeof acked) {
      std::memcpy(&acked, buf.data() + i, sizeof acked);
      ++totalAcks;
    }

    Log log;
    log.SetConsoleLevel(spdlog::level::off);
    LogCapture cap(log);
    {
      auto store = PrefStore::Open(dir.Path(), log);
      ASSERT_TRUE(store->IsPersistent());
      ASSERT_EQ(cap.Lines().size(), 0u) << DescribeLines(cap);
      stored = store->GetInt("counter");
      // At most the one write the child made but had not acknowledged yet.
      ASSERT_GE(stored, acked);
      ASSERT_LE(stored, acked + 1);
      const std::string payload = store->GetString("payload");
      // A kill between the two writes for value 8 leaves the counter at 7 and the payload at 8,
      // hence the second alternative.
      EXPECT_TRUE(payload == Payload(stored) || payload == Payload(stored + 1)) << "torn payload";
    }
    // Runs after the store's scope has ended, on a connection of its own, and looks at the whole
    // file rather than at the two keys.
    ASSERT_EQ(RawDb(StoreFile(dir.Path())).Text("PRAGMA integrity_check"), "ok");
  }
  EXPECT_GT(totalAcks, 0) << "the child never got to write; the test proved nothing";
  EXPECT_TRUE(BrokenFiles(dir.Path()).empty());
}

}  // namespace
