// Typed semantics of both stores, what lands on disk, and how the SQLite store copes with files and
// devices it cannot use.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefTestSupport.h"

namespace {

using platform::Log;
using platform::LogCapture;
using platform::PrefStore;
using namespace prefs_test;

// --- Typed semantics, one table over both stores -------------------------------------------------

enum class Kind { Memory, Sqlite };

struct Step {
  enum Op { Int, Float, String, Wipe } op;
  std::string key;
  PrefStore::Value value;
};
Step SetI(std::string key, std::int32_t v) { return {Step::Int, std::move(key), v}; }
Step SetF(std::string key, float v) { return {Step::Float, std::move(key), v}; }
Step SetS(std::string key, std::string v) { return {Step::String, std::move(key), std::move(v)}; }
Step Wipe() { return {Step::Wipe, "", 0}; }

// The value a key must read back as; nullopt: the key must be missing.
struct Read {
  std::string key;
  std::optional<PrefStore::Value> value;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
  std::vector<Read> reads;
  std::size_t keyCount;
};

std::vector<Case> SemanticsCases() {
  const std::string utf8 = "Ünïcødé 駐車場 🚗";
  const std::string quotes = "'\";--";
  const std::string injection = "x'); DELETE FROM prefs; --";
  const float inf = std::numeric_limits<float>::infinity();
  const float denorm = std::numeric_limits<float>::denorm_min();
  return {
      {"MissingKeys", {}, {{"never.written", std::nullopt}, {"", std::nullopt}}, 0},
      // Every read also checks the other two getters return the missing value.
      {"IntsReadOnlyAsInts",
       {SetI("coins", 1234), SetI("min", INT32_MIN), SetI("max", INT32_MAX), SetI("zero", 0)},
       {{"coins", 1234}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"zero", 0}},
       4},
      {"FloatsRoundTripExactly",
       {SetF("tenth", 0.1f), SetF("third", 1.0f / 3.0f), SetF("negzero", -0.0f), SetF("denorm", denorm),
        SetF("max", FLT_MAX), SetF("lowest", -FLT_MAX), SetF("inf", inf), SetF("neginf", -inf)},
       {{"tenth", 0.1f}, {"third", 1.0f / 3.0f}, {"negzero", -0.0f}, {"denorm", denorm}, {"max", FLT_MAX},
        {"lowest", -FLT_MAX}, {"inf", inf}, {"neginf", -inf}},
       8},
      {"KeysAreCaseSensitive",
       {SetI("Speed", 1), SetI("speed", 2), SetI("SPEED", 3)},
       {{"Speed", 1}, {"speed", 2}, {"SPEED", 3}, {"sPeed", std::nullopt}},
       3},
      {"OverwriteChangesValueAndType",
       {SetI("k", 5), SetI("k", 6), SetS("k", "six"), SetF("k", 2.5f), SetS("j", "x"), SetI("j", 9)},
       {{"k", 2.5f}, {"j", 9}},
       2},
      {"DeleteAllErasesEveryKey",
       {SetI("a", 1), SetF("b", 2.0f), SetS("c", "3"), Wipe(), SetI("d", 4)},
       {{"a", std::nullopt}, {"b", std::nullopt}, {"c", std::nullopt}, {"d", 4}},
       1},
      {"StringsKeepTheirBytes",
       {SetS("utf8", utf8), SetS("quotes", quotes), SetS("injection", injection), SetS("bytes", AllBytes10k()),
        SetS("empty", ""), SetS(utf8, "unicode key"), SetS(quotes, "quoted key"), SetS("", "empty key")},
       {{"utf8", utf8},
        {"quotes", quotes},
        {"injection", injection},
        {"bytes", AllBytes10k()},
        {"empty", std::string()},
        {"missing", std::nullopt},
        {utf8, std::string("unicode key")},
        {quotes, std::string("quoted key")},
        {"", std::string("empty key")}},
       8},
  };
}

// Keys and strings are passed as views into longer buffers: a store that relies on a terminating NUL
// reads past them.
void Apply(PrefStore& store, const Step& step) {
  const std::string keyBuffer = step.key + "#tail";
  const std::string_view key(keyBuffer.data(), step.key.size());
  switch (step.op) {
    case Step::Int: store.SetInt(key, std::get<std::int32_t>(step.value)); break;
    case Step::Float: store.SetFloat(key, std::get<float>(step.value)); break;
    case Step::String: {
      const std::string& value = std::get<std::string>(step.value);
      const std::string valueBuffer = value + "#tail";
      store.SetString(key, std::string_view(valueBuffer.data(), value.size()));
      break;
    }
    case Step::Wipe: store.DeleteAll(); break;
  }
}

void ExpectReads(const PrefStore& store, const Case& c) {
  for (const Read& r : c.reads) {
    SCOPED_TRACE("key '" + r.key + "'");
    const PrefStore::Value* v = r.value ? &*r.value : nullptr;
    const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
    const auto* f = v ? std::get_if<float>(v) : nullptr;
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    const float wantFloat = f ? *f : 0.0f;
    EXPECT_EQ(store.HasKey(r.key), v != nullptr);
    EXPECT_EQ(store.GetInt(r.key), i ? *i : 0);
    // Bit equality: -0.0 must stay -0.0 and a missing float must be +0.0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(r.key)), std::bit_cast<std::uint32_t>(wantFloat))
        << store.GetFloat(r.key) << " vs " << wantFloat;
    EXPECT_TRUE(SameBytes(store.GetString(r.key), s ? *s : std::string()));
  }
  EXPECT_EQ(store.KeyCount(), c.keyCount);
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PrefSemantics : public testing::TestWithParam<std::tuple<Kind, Case>> {
 protected:
  PrefSemantics() { log_.SetConsoleLevel(spdlog::level::off); }
  std::unique_ptr<PrefStore> Open(Kind kind) {
    return kind == Kind::Memory ? PrefStore::InMemory() : PrefStore::Open(dir_.Path(), log_);
  }
  Log log_;
  TempDir dir_;
};

TEST_P(PrefSemantics, ReadsBackWhatWasWritten) {
  const auto& [kind, c] = GetParam();
  LogCapture cap(log_);
  auto store = Open(kind);
  ASSERT_EQ(store->IsPersistent(), kind == Kind::Sqlite);
  for (const Step& step : c.steps) Apply(*store, step);
  {
    SCOPED_TRACE("live");
    ExpectReads(*store, c);
  }
  if (kind == Kind::Sqlite) {
    store.reset();
    store = Open(kind);
    ASSERT_TRUE(store->IsPersistent());
    SCOPED_TRACE("after reopen");
    ExpectReads(*store, c);
  }
  EXPECT_EQ(CountLevel(cap, kWarn) + CountLevel(cap, kError), 0u) << DescribeLines(cap);
}

INSTANTIATE_TEST_SUITE_P(
    BothStores, PrefSemantics, testing::Combine(testing::Values(Kind::Memory, Kind::Sqlite), testing::ValuesIn(SemanticsCases())),
    [](const testing::TestParamInfo<PrefSemantics::ParamType>& p) {
      return std::string(std::get<0>(p.param) == Kind::Memory ? "Memory_" : "Sqlite_") + std::get<1>(p.param).name;
    });

TEST(PrefStoreFloat, NaNIsRefusedAndThePreviousValueKept) {
  TempDir dir;
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  LogCapture cap(log);
  auto memory = PrefStore::InMemory();
  auto sqlite = PrefStore::Open(dir.Path(), log);
  for (PrefStore* store : {memory.get(), sqlite.get()}) {
    store->SetFloat("steer", 1.5f);
    store->SetFloat("steer", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("fresh", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->GetFloat("steer"), 1.5f);
    EXPECT_FALSE(store->HasKey("fresh"));
  }
  EXPECT_EQ(CountLevel(cap, kWarn), 2u) << DescribeLines(cap);
  EXPECT_TRUE(cap.Contains("NaN"));
  sqlite.reset();
  EXPECT_EQ(PrefStore::Open(dir.Path(), log)->GetFloat("steer"), 1.5f);
}

// --- Files on disk ---------------------------------------------------------------------------------

TEST(PrefStoreFiles, DirectoryIsUserOnlyAndFilesAre0600EvenWithALaxUmask) {
  TempDir dir;
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  const mode_t oldMask = ::umask(0);
  const fs::path dataDir = dir / "home/.local/curbside";
  {
    auto store = PrefStore::Open(dataDir, log);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("x", 1);
    const fs::path file = dataDir / PrefStore::kFileName;
    EXPECT_EQ(ModeOf(dataDir), 0700u);
    EXPECT_EQ(ModeOf(file), 0600u);
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    EXPECT_EQ(ModeOf(file.string() + "-wal"), 0600u);
    EXPECT_EQ(ModeOf(file.string() + "-shm"), 0600u);
  }
  ::umask(oldMask);
}

TEST(PrefStoreFiles, FileIsMarkedAsOursAndUsesWal) {
  TempDir dir;
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  PrefStore::Open(dir.Path(), log)->SetInt("x", 1);
  RawDb db(dir / PrefStore::kFileName);
  EXPECT_EQ(db.Text("PRAGMA application_id"), std::to_string(0x43524253));
  EXPECT_EQ(db.Text("PRAGMA user_version"), "1");
  EXPECT_EQ(db.Text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(db.Text("SELECT typeof(value) FROM prefs WHERE key = 'x'"), "integer");
}

// --- Places no file can be written -----------------------------------------------------------------

struct Unwritable {
  std::string name;
  std::function<fs::path(const TempDir&)> make;  // returns the data directory to open
  bool rootBypasses;                             // root ignores permission bits
};

void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }

class PrefStoreUnwritable : public testing::TestWithParam<Unwritable> {};

TEST_P(PrefStoreUnwritable, LogsOneErrorAndKeepsWorkingInMemory) {
  if (GetParam().rootBypasses && ::geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
  TempDir dir;
  const fs::path dataDir = GetParam().make(dir);
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  LogCapture cap(log);
  auto store = PrefStore::Open(dataDir, log);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(CountLevel(cap, kError), 1u) << DescribeLines(cap);
  EXPECT_EQ(cap.Lines().size(), 1u) << DescribeLines(cap);

  store->SetInt("laps", 3);
  store->SetString("name", "Ada");
  EXPECT_EQ(store->GetInt("laps"), 3);
  EXPECT_EQ(store->GetString("name"), "Ada");
  EXPECT_EQ(store->KeyCount(), 2u);
  std::error_code ec;
  if (fs::is_directory(dataDir, ec)) {
    EXPECT_TRUE(BrokenFiles(dataDir).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefStoreUnwritable,
    testing::Values(
        Unwritable{"ParentIsARegularFile",
                   [](const TempDir& d) {
                     WriteBytes(d / "occupied", "not a directory");
                     return d / "occupied" / "curbside";
                   },
                   false},
        Unwritable{"StoreNameTakenByADirectory",
                   [](const TempDir& d) {
                     fs::create_directories(d / "data" / PrefStore::kFileName);
                     return d / "data";
                   },
                   false},
        Unwritable{"ReadOnlyDirectory",
                   [](const TempDir& d) {
                     fs::create_directories(d / "data");
                     fs::permissions(d / "data", fs::perms::owner_read | fs::perms::owner_exec);
                     return d / "data";
                   },
                   true}),
    [](const testing::TestParamInfo<Unwritable>& p) { return p.param.name; });

TEST(PrefStoreFiles, FileFromANewerGameIsLeftUntouched) {
  TempDir dir;
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  PrefStore::Open(dir.Path(), log)->SetInt("x", 1);
  const fs::path file = dir / PrefStore::kFileName;
  RawDb(file).Exec("PRAGMA user_version = 2");
  const std::string before = ReadBytes(file);

  LogCapture cap(log);
  auto store = PrefStore::Open(dir.Path(), log);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(CountLevel(cap, kError), 1u) << DescribeLines(cap);
  EXPECT_TRUE(cap.Contains("newer version"));
  store->SetInt("x", 2);
  store.reset();
  EXPECT_TRUE(SameBytes(ReadBytes(file), before));
  EXPECT_TRUE(BrokenFiles(dir.Path()).empty());
}

TEST(PrefStoreFiles, FileLockedByAnotherConnectionIsLeftUntouched) {
  TempDir dir;
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  PrefStore::Open(dir.Path(), log)->SetInt("x", 1);
  const fs::path file = dir / PrefStore::kFileName;
  RawDb other(file);  // say, a second copy of the game
  other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
  const std::string before = ReadBytes(file);

  LogCapture cap(log);
  auto store = PrefStore::Open(dir.Path(), log);  // waits out the busy timeout, then gives up
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(CountLevel(cap, kError), 1u) << DescribeLines(cap);
  EXPECT_EQ(cap.Lines().size(), 1u) << DescribeLines(cap);
  EXPECT_TRUE(SameBytes(ReadBytes(file), before));
  EXPECT_TRUE(BrokenFiles(dir.Path()).empty());
}

// --- Rows the loader cannot use --------------------------------------------------------------------

TEST(PrefStoreLoad, SkipsRowsItCannotReadAndKeepsTheRest) {
  TempDir dir;
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  {
    auto store = PrefStore::Open(dir.Path(), log);
    store->SetInt("good.int", 5);
    store->SetString("good.str", "hi");
  }
  struct BadRow {
    const char* key;  // SQL literals
    const char* type;
    const char* value;
  };
  const BadRow bad[] = {
      {"'unknown-type'", "9", "1"},         {"'int-as-real'", "1", "1.5"},      {"'int-as-text'", "1", "'7'"},
      {"'int-too-big'", "1", "4294967296"}, {"'float-as-int'", "2", "3"},       {"'float-too-big'", "2", "1e300"},
      {"'string-as-text'", "3", "'abc'"},   {"'string-null'", "3", "NULL"},     {"'tag-as-text'", "'int'", "1"},
      {"X'626C6F62'", "1", "1"},  // a key stored as a BLOB
  };
  {
    RawDb db(dir / PrefStore::kFileName);
    for (const BadRow& row : bad) {
      db.Exec(std::string("INSERT INTO prefs(key, type, value) VALUES(") + row.key + ", " + row.type + ", " +
              row.value + ")");
    }
  }

  LogCapture cap(log);
  auto store = PrefStore::Open(dir.Path(), log);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("good.int"), 5);
  EXPECT_EQ(store->GetString("good.str"), "hi");
  EXPECT_EQ(store->KeyCount(), 2u);
  EXPECT_EQ(CountLevel(cap, kWarn), std::size(bad)) << DescribeLines(cap);
  EXPECT_EQ(CountLevel(cap, kError), 0u);
  for (const BadRow& row : bad) {
    std::string key(row.key);
    if (key.front() != '\'') continue;
    key = key.substr(1, key.size() - 2);
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_TRUE(cap.Contains("'" + key + "'")) << key << " is not named in the log";
  }
  EXPECT_TRUE(BrokenFiles(dir.Path()).empty());

  // Writing a key replaces its unreadable row.
  store->SetInt("int-as-text", 8);
  store.reset();
  cap.Clear();
  store = PrefStore::Open(dir.Path(), log);
  EXPECT_EQ(store->GetInt("int-as-text"), 8);
  EXPECT_EQ(CountLevel(cap, kWarn), std::size(bad) - 1) << DescribeLines(cap);
}

// --- A device that fails while the game runs -------------------------------------------------------

// Runs in a child process whose file size limit makes the WAL unable to grow. Returns 0 when every
// check holds; prints what failed otherwise.
int FillUpTheDisk(const fs::path& dataDir) {
  ::signal(SIGXFSZ, SIG_IGN);  // writes past the limit then fail with EFBIG instead of killing us
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  LogCapture cap(log);
  auto store = PrefStore::Open(dataDir, log);
  if (!store->IsPersistent()) return std::fprintf(stderr, "store is not persistent\n"), 1;
  const rlimit limit{64 * 1024, 64 * 1024};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::fprintf(stderr, "setrlimit failed\n"), 1;

  std::string big = AllBytes10k();
  constexpr int kWrites = 50;
  for (int i = 0; i < kWrites; ++i) {
    big[0] = static_cast<char>('A' + i % 26);
    store->SetString("replay", big);
    store->SetInt("attempt", i);
  }
  const std::size_t errors = CountLevel(cap, spdlog::level::err);
  int failures = 0;
  if (errors == 0) failures += std::fprintf(stderr, "no error was logged\n") > 0;
  if (errors > 3) failures += std::fprintf(stderr, "%zu error lines for one kind of failure\n", errors) > 0;
  if (store->GetString("replay") != big) failures += std::fprintf(stderr, "cache lost the last string\n") > 0;
  if (store->GetInt("attempt") != kWrites - 1) failures += std::fprintf(stderr, "cache lost the last int\n") > 0;
  if (failures != 0) std::fprintf(stderr, "%s", DescribeLines(cap).c_str());
  return failures;
}

TEST(PrefStoreWrites, FailingDeviceIsLoggedWithoutSpamAndTheCacheKeepsNewValues) {
  TempDir dir;
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  PrefStore::Open(dir.Path(), log)->SetInt("before", 1);

  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) ::_exit(FillUpTheDisk(dir.Path()));
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "child died";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's messages above";

  // The failed writes must not have damaged what was saved before them.
  LogCapture cap(log);
  auto store = PrefStore::Open(dir.Path(), log);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("before"), 1);
  EXPECT_EQ(CountLevel(cap, kWarn) + CountLevel(cap, kError), 0u) << DescribeLines(cap);
}

}  // namespace
