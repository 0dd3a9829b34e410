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
#include <map>
#include <optional>
#include <string>
#include <tuple>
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

// --- Typed semantics, one table over both stores -------------------------------------------------

enum class Kind { Memory, Sqlite };

// One write in a table-driven test. A Case lists the steps and the expected reads; PrefSemantics
// sends the steps through Apply, either singly or inside one transaction, and ExpectReads then
// compares the store with the expectations. For SQLite the comparison is repeated after reopening
// the file, so the same table covers the live values and those on disk.
struct Step {
  enum Op { Int, Float, String, Wipe } op;
  std::string key;
  // Must hold the alternative that op names, because Apply uses std::get, which throws on a
  // mismatch. The SetI, SetF and SetS helpers keep the two in step.
  PrefStore::Value value;
};
Step SetI(std::string key, std::int32_t v) { return {Step::Int, std::move(key), v}; }
Step SetF(std::string key, float v) { return {Step::Float, std::move(key), v}; }
Step SetS(std::string key, std::string v) { return {Step::String, std::move(key), std::move(v)}; }
// Apply ignores the key and value of a wipe; they are here just to fill the struct.
Step Wipe() { return {Step::Wipe, "", 0}; }

// The value a key must read back as; nullopt: the key must be missing.
struct Read {
  std::string key;
  std::optional<PrefStore::Value> value;
};

struct Case {
  // Part of the generated test name, so letters, digits and underscores only, and no duplicates.
  std::string name;
  std::vector<Step> steps;
  std::vector<Read> reads;
  // Number of distinct keys left after all steps, not the number of writes:
  // OverwriteChangesValueAndType makes six writes to two keys and expects 2.
  std::size_t keyCount;
};

std::vector<Case> SemanticsCases() {
  const std::string utf8 = "Ünïcødé 駐車場 🚗";
  const std::string quotes = "'\";--";
  // Would end a quoted literal and erase the table if values were pasted into SQL text instead of
  // being bound.
  const std::string injection = "x'); DELETE FROM prefs; --";
  const float inf = std::numeric_limits<float>::infinity();
  // The smallest positive float, which is lost if a conversion on the way to disk or back flushes
  // denormals to zero.
  const float denorm = std::numeric_limits<float>::denorm_min();
  return {
      {"MissingKeys", {}, {{"never.written", std::nullopt}, {"", std::nullopt}}, 0},
      // Every read also checks the other two getters return the missing value.
      {"IntsReadOnlyAsInts",
       {SetI("coins", 1234), SetI("min", INT32_MIN), SetI("max", INT32_MAX), SetI("zero", 0)},
       {{"coins", 1234}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"zero", 0}},
       4},
      // clang-format off
      {"FloatsRoundTripExactly",
       {SetF("tenth", 0.1f), SetF("third", 1.0f / 3.0f), SetF("negzero", -0.0f), SetF("denorm", denorm),
        SetF("max", FLT_MAX), SetF("lowest", -FLT_MAX), SetF("inf", inf), SetF("neginf", -inf)},
       {{"tenth", 0.1f}, {"third", 1.0f / 3.0f}, {"negzero", -0.0f}, {"denorm", denorm}, {"max", FLT_MAX},
        {"lowest", -FLT_MAX}, {"inf", inf}, {"neginf", -inf}},
       8},
      // clang-format on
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
  // For key "k" the buffer is "k#tail" and the view has length 1, so a store reading up to the NUL
  // would save the key under the wrong name.
  const std::string keyBuffer = step.key + "#tail";
  const std::string_view key(keyBuffer.data(), step.key.size());
  switch (step.op) {
    case Step::Int: store.SetInt(key, std::get<std::int32_t>(step.value)); break;
    case Step::Float: store.SetFloat(key, std::get<float>(step.value)); break;
    case Step::String: {
      const std::string& value = std::get<std::string>(step.value);
      // Has to outlive the SetString call below, as the view passed there points into it.
      const std::string valueBuffer = value + "#tail";
      store.SetString(key, std::string_view(valueBuffer.data(), value.size()));
      break;
    }
    case Step::Wipe: store.DeleteAll(); break;
  }
}

// Calls all three typed getters for each listed key. The one matching the stored type must return
// the value, and the others must answer as if the key were missing: 0, +0.0f or an empty string.
void ExpectReads(const PrefStore& store, const Case& c) {
  for (const Read& r : c.reads) {
    SCOPED_TRACE("key '" + r.key + "'");
    // Null stands for a key that must be missing. Otherwise exactly one of the three pointers
    // below is non-null, and the null ones select the default of their getter.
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
    // Compares the bytes including embedded NULs, which the values built from AllBytes10k may rely
    // on.
    EXPECT_TRUE(SameBytes(store.GetString(r.key), s ? *s : std::string()));
  }
  // Catches keys the reads do not list, such as one saved under a wrong name.
  EXPECT_EQ(store.KeyCount(), c.keyCount);
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The bool: every step runs inside one transaction, so reads see the uncommitted writes before Commit.
class PrefSemantics : public testing::TestWithParam<std::tuple<Kind, bool, Case>> {
 protected:
  PrefSemantics() { log_.SetConsoleLevel(spdlog::level::off); }
  std::unique_ptr<PrefStore> Open(Kind kind) {
    // The SQLite store uses the fixture's directory each time, so a second call reopens the same
    // file. A second in-memory store would start empty, which is why the reopen check is limited
    // to SQLite.
    return kind == Kind::Memory ? PrefStore::InMemory() : PrefStore::Open(dir_.Path(), log_);
  }
  Log log_;
  TempDir dir_;
};

TEST_P(PrefSemantics, ReadsBackWhatWasWritten) {
  const auto& [kind, inOneChange, c] = GetParam();
  LogCapture cap(log_);
  auto store = Open(kind);
  ASSERT_EQ(store->IsPersistent(), kind == Kind::Sqlite);
  if (inOneChange) {
    // The transaction must end before the "live" check further down; this block's closing brace
    // destroys it after Commit.
    PrefStore::Transaction change(*store);
    for (const Step& step : c.steps) Apply(*store, step);
    SCOPED_TRACE("inside the change");
    // Reads go through the store while the change is still open, so they must already reflect
    // wipes and overwrites made in it.
    ExpectReads(*store, c);
    change.Commit();
  } else {
    for (const Step& step : c.steps) Apply(*store, step);
  }
  {
    SCOPED_TRACE("live");
    ExpectReads(*store, c);
  }
  if (kind == Kind::Sqlite) {
    // The old store is destroyed before the new one is opened. Assigning directly would open the
    // second while the first still holds the file, and the reads might not prove what was saved.
    store.reset();
    store = Open(kind);
    ASSERT_TRUE(store->IsPersistent());
    SCOPED_TRACE("after reopen");
    ExpectReads(*store, c);
  }
  // Covers the whole test including the reopen: ordinary values, even infinities and odd keys,
  // must not produce a warning.
  EXPECT_EQ(CountLevel(cap, kWarn) + CountLevel(cap, kError), 0u) << DescribeLines(cap);
}

// Two stores, with and without a surrounding transaction, times seven cases gives 28 tests.
INSTANTIATE_TEST_SUITE_P(BothStores, PrefSemantics,
                         testing::Combine(testing::Values(Kind::Memory, Kind::Sqlite), testing::Bool(),
                                          testing::ValuesIn(SemanticsCases())),
                         [](const testing::TestParamInfo<PrefSemantics::ParamType>& p) {
                           // Builds names such as Sqlite_OneChange_MissingKeys; the three parts
                           // together keep each name unique, which GoogleTest requires.
                           return std::string(std::get<0>(p.param) == Kind::Memory ? "Memory_" : "Sqlite_") +
                                  (std::get<1>(p.param) ? "OneChange_" : "") + std::get<2>(p.param).name;
                         });

// --- Changes of several keys ------------------------------------------------------------------------

// How a change ends. Every way but a committed outer scope must leave the store as it was.
enum class Ending { Commit, NoCommit, Exception, InnerRollsBack, OuterRollsBack };

struct EndingCase {
  const char* name;
  // Handed to MakeChange to steer the change, then used by the test to choose which set of values
  // to expect.
  Ending ending;
};

class PrefChange : public testing::TestWithParam<std::tuple<Kind, EndingCase>> {
 protected:
  PrefChange() { log_.SetConsoleLevel(spdlog::level::off); }
  std::unique_ptr<PrefStore> Open(Kind kind) {
    return kind == Kind::Memory ? PrefStore::InMemory() : PrefStore::Open(dir_.Path(), log_);
  }
  Log log_;
  TempDir dir_;
};

// The writes of a purchase: the price, the ownership flag and a chosen value, with an erase-all in
// the middle so the change also has to undo a wipe.
void MakeChange(PrefStore& store, Ending ending) {
  // A type local to this function, so the catch below handles just the throw made here and lets
  // any other exception fail the test.
  struct Abort {};
  // Opens a second scope on the same store while the outer one is active. Without a commit, its
  // destructor marks the whole change as failed, yet the write made in it stays visible until the
  // outer scope ends.
  auto inner = [&](bool commit) {
    PrefStore::Transaction nested(store);
    store.SetString("plate", "NEW 1");
    if (commit) nested.Commit();
  };
  try {
    PrefStore::Transaction change(store);
    store.SetInt("money", store.GetInt("money") - 500);
    // Erases money, colour and plate, so a rollback has to bring back three keys of three
    // different types.
    store.DeleteAll();
    store.SetInt("money", 1500);
    store.SetInt("owned", 1);
    EXPECT_EQ(store.GetInt("money"), 1500);
    EXPECT_FALSE(store.HasKey("colour"));
    // The inner scope commits in each ending except InnerRollsBack, including those where the
    // outer scope is then dropped.
    inner(ending != Ending::InnerRollsBack);
    EXPECT_EQ(store.GetString("plate"), "NEW 1") << "a joined scope's writes are seen until the change ends";
    // The keys are money, owned and plate, the last one written by the inner scope even if that
    // scope did not commit.
    EXPECT_EQ(store.KeyCount(), 3u);
    // Unwinding destroys the outer transaction uncommitted, as an error in the middle of a
    // purchase would.
    if (ending == Ending::Exception) throw Abort{};
    // Returning here destroys the outer transaction without a commit, which must undo the inner
    // scope's committed write too.
    if (ending == Ending::NoCommit || ending == Ending::OuterRollsBack) return;
    // InnerRollsBack also gets here. The outer commit must then save nothing, because one joined
    // scope was abandoned.
    change.Commit();
    change.Commit();  // a second commit does nothing
  } catch (const Abort&) {}
}

TEST_P(PrefChange, LandsWholeOrNotAtAll) {
  const auto& [kind, c] = GetParam();
  LogCapture cap(log_);
  auto store = Open(kind);
  // The starting state has three keys, and a committed change also ends with three, so the key
  // count alone cannot tell the outcomes apart; the values do.
  store->SetInt("money", 2000);
  store->SetFloat("colour", 2.0f);
  store->SetString("plate", "OLD 1");
  MakeChange(*store, c.ending);
  // Checks that the scopes were closed however the change ended. A transaction left open would
  // swallow the single write made below.
  EXPECT_FALSE(store->InTransaction());

  // Takes the number of keys written since the change: 0 for the live check, 1 after the reopen,
  // when "after" has been added.
  auto expectOutcome = [&](const PrefStore& s, std::size_t otherKeys) {
    if (c.ending == Ending::Commit) {
      EXPECT_EQ(s.GetInt("money"), 1500);
      EXPECT_EQ(s.GetInt("owned"), 1);
      EXPECT_FALSE(s.HasKey("colour"));
      EXPECT_EQ(s.GetString("plate"), "NEW 1");
      EXPECT_EQ(s.KeyCount(), 3u + otherKeys);
    } else {
      EXPECT_EQ(s.GetInt("money"), 2000);
      EXPECT_FALSE(s.HasKey("owned"));
      EXPECT_EQ(s.GetFloat("colour"), 2.0f);
      EXPECT_EQ(s.GetString("plate"), "OLD 1");
      EXPECT_EQ(s.KeyCount(), 3u + otherKeys);
    }
  };
  {
    SCOPED_TRACE("live");
    expectOutcome(*store, 0);
  }
  // Single writes after a change still save at once.
  store->SetInt("after", 7);
  if (kind == Kind::Sqlite) {
    // Reopening shows what reached the file. A rollback done in the cache alone would pass the
    // live check and fail here.
    store.reset();
    store = Open(kind);
    SCOPED_TRACE("after reopen");
    expectOutcome(*store, 1);
    EXPECT_EQ(store->GetInt("after"), 7);
  }
  EXPECT_EQ(CountLevel(cap, kWarn) + CountLevel(cap, kError), 0u) << DescribeLines(cap);
}

// OuterRollsBack: the nested scope commits, the outer one does not.
INSTANTIATE_TEST_SUITE_P(BothStores, PrefChange,
                         testing::Combine(testing::Values(Kind::Memory, Kind::Sqlite),
                                          testing::Values(EndingCase{"Commit", Ending::Commit},
                                                          EndingCase{"NoCommit", Ending::NoCommit},
                                                          EndingCase{"Exception", Ending::Exception},
                                                          EndingCase{"InnerRollsBack", Ending::InnerRollsBack},
                                                          EndingCase{"OuterRollsBack", Ending::OuterRollsBack})),
                         [](const testing::TestParamInfo<PrefChange::ParamType>& p) {
                           return std::string(std::get<0>(p.param) == Kind::Memory ? "Memory_" : "Sqlite_") +
                                  std::get<1>(p.param).name;
                         });

TEST(PrefStoreFloat, NaNIsRefusedAndThePreviousValueKept) {
  TempDir dir;
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  LogCapture cap(log);
  auto memory = PrefStore::InMemory();
  auto sqlite = PrefStore::Open(dir.Path(), log);
  // Both stores must refuse NaN alike: an existing key keeps its value, and a new key is not
  // created.
  for (PrefStore* store : {memory.get(), sqlite.get()}) {
    store->SetFloat("steer", 1.5f);
    store->SetFloat("steer", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("fresh", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->GetFloat("steer"), 1.5f);
    EXPECT_FALSE(store->HasKey("fresh"));
  }
  // Each store refuses two writes, but the in-memory one was given no log, so the two warnings
  // come from the SQLite store.
  EXPECT_EQ(CountLevel(cap, kWarn), 2u) << DescribeLines(cap);
  EXPECT_TRUE(cap.Contains("NaN"));
  // Closes the file before it is read again, to show that the refused write left the saved 1.5
  // alone.
  sqlite.reset();
  EXPECT_EQ(PrefStore::Open(dir.Path(), log)->GetFloat("steer"), 1.5f);
}

// --- Files on disk ---------------------------------------------------------------------------------

TEST(PrefStoreFiles, DirectoryIsUserOnlyAndFilesAre0600EvenWithALaxUmask) {
  TempDir dir;
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  // With a mask of 0 the system strips no permission bits, so the modes checked below have to come
  // from the store itself. The mask belongs to the whole process, hence the restore at the end.
  const mode_t oldMask = ::umask(0);
  // None of these directories exist yet, so Open has to create the whole chain.
  const fs::path dataDir = dir / "home/.local/curbside";
  {
    auto store = PrefStore::Open(dataDir, log);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("x", 1);
    const fs::path file = dataDir / PrefStore::kFileName;
    EXPECT_EQ(ModeOf(dataDir), 0700u);
    EXPECT_EQ(ModeOf(file), 0600u);
    // Has to be checked while the store is open, since SQLite removes the WAL and its index when
    // the last connection closes normally.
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
  // Shows that an int is stored as an SQL integer and not as text, which would still read back
  // through a conversion.
  EXPECT_EQ(db.Text("SELECT typeof(value) FROM prefs WHERE key = 'x'"), "integer");
}

// --- Places no file can be written -----------------------------------------------------------------

struct Unwritable {
  std::string name;
  // Runs before permissions are enforced in the test, so it may create files and then take away
  // write access.
  std::function<fs::path(const TempDir&)> make;  // returns the data directory to open
};

void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }

class PrefStoreUnwritable : public testing::TestWithParam<Unwritable> {};

TEST_P(PrefStoreUnwritable, LogsOneErrorAndKeepsWorkingInMemory) {
  TempDir dir;
  const fs::path dataDir = GetParam().make(dir);
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  LogCapture cap(log);
  // Needed because a process running as root ignores permission bits and could write to the
  // read-only directory. The assertion below stops the test if that cannot be arranged, instead of
  // letting it fail misleadingly.
  ObeyFilePermissions obey;
  ASSERT_TRUE(obey.Works());
  auto store = PrefStore::Open(dataDir, log);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->IsPersistent());
  // The reason must agree with IsPersistent: a store that does not save may not report Saves.
  EXPECT_NE(store->notSaving(), PrefStore::NotSaving::Saves);
  EXPECT_EQ(CountLevel(cap, kError), 1u) << DescribeLines(cap);
  // One error is the whole output, so a failed open does not add a warning per step it tried.
  EXPECT_EQ(cap.Lines().size(), 1u) << DescribeLines(cap);

  // From here on the store has no file behind it and must still behave like a normal one.
  store->SetInt("laps", 3);
  store->SetString("name", "Ada");
  EXPECT_EQ(store->GetInt("laps"), 3);
  EXPECT_EQ(store->GetString("name"), "Ada");
  EXPECT_EQ(store->KeyCount(), 2u);
  std::error_code ec;
  // For ParentIsARegularFile the path leads through a file, so it is no directory and there is
  // nothing to list. The error_code overload gives false there rather than throwing.
  if (fs::is_directory(dataDir, ec)) {
    EXPECT_TRUE(BrokenFiles(dataDir).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreUnwritable,
                         testing::Values(Unwritable{"ParentIsARegularFile",
                                                    [](const TempDir& d) {
                                                      WriteBytes(d / "occupied", "not a directory");
                                                      // A path below a regular file, so creating the
                                                      // directory must fail whatever the permissions are.
                                                      return d / "occupied" / "curbside";
                                                    }},
                                         Unwritable{"ReadOnlyDirectory",
                                                    [](const TempDir& d) {
                                                      fs::create_directories(d / "data");
                                                      // Read and execute without write lets the directory
                                                      // be listed and entered, but no file can be created
                                                      // in it.
                                                      fs::permissions(d / "data",
                                                                      fs::perms::owner_read | fs::perms::owner_exec);
                                                      return d / "data";
                                                    }}),
                         [](const testing::TestParamInfo<Unwritable>& p) { return p.param.name; });

// A store the player may read but not write still shows their progress for the session, and is left
// exactly as it was.
struct ReadOnlyStore {
  std::string name;
  std::function<void(const fs::path& dir)> lock;  // takes away write access after the store is saved
  bool walHoldsTheLastWrites;                     // the game was killed before the WAL was folded in
};

void PrintTo(const ReadOnlyStore& r, std::ostream* os) { *os << r.name; }

class PrefStoreReadOnly : public testing::TestWithParam<ReadOnlyStore> {};

// Saves values, optionally leaves a newer one in the WAL, removes write access and opens again.
// The store must offer the saved values, keep later changes in memory and leave the data files
// byte for byte as they were.
TEST_P(PrefStoreReadOnly, PlaysFromTheSavedValuesAndTouchesNothing) {
  TempDir dir;
  const fs::path data = dir / "data";
  const fs::path file = data / PrefStore::kFileName;
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  {
    auto store = PrefStore::Open(data, log);
    store->SetInt("MoneyAmount", 15000);
    store->SetInt("RubiesAmount", 3);
    store->SetString("theLicensePlate", "LX2740");
  }
  if (GetParam().walHoldsTheLastWrites) {
    RawDb db(file);
    // Stops the close at the end of this block from folding the update into the main file, as a
    // killed process would leave it. The main file then still says 15000 and the WAL says 16000.
    db.KeepWalOnClose();
    db.Exec("UPDATE prefs SET value = 16000 WHERE key = 'MoneyAmount'");
  }
  GetParam().lock(data);
  std::map<std::string, std::string> before;
  // Taken after the lock and before the open, so it records the exact files the store will find,
  // including a WAL if there is one.
  for (const auto& entry : fs::directory_iterator(data))
    before[entry.path().filename().string()] = ReadBytes(entry.path());

  LogCapture cap(log);
  {
    // Lives just as long as this block, so the byte comparison after it runs with the original
    // rights.
    ObeyFilePermissions obey;
    ASSERT_TRUE(obey.Works());
    auto store = PrefStore::Open(data, log);
    EXPECT_FALSE(store->IsPersistent());
    // Reading 15000 in the crash case would mean the WAL was ignored and the newest money lost.
    EXPECT_EQ(store->GetInt("MoneyAmount"), GetParam().walHoldsTheLastWrites ? 16000 : 15000);
    EXPECT_EQ(store->GetInt("RubiesAmount"), 3);
    EXPECT_EQ(store->GetString("theLicensePlate"), "LX2740");
    EXPECT_EQ(CountLevel(cap, kError), 1u) << DescribeLines(cap);
    EXPECT_EQ(cap.Lines().size(), 1u) << DescribeLines(cap);
    // The message has to say that saved values are being used, which sets this case apart from
    // starting with an empty in-memory store.
    EXPECT_TRUE(cap.Contains("saved values")) << DescribeLines(cap);
    store->SetInt("MoneyAmount", 20000);  // plays on in memory
    EXPECT_EQ(store->GetInt("MoneyAmount"), 20000);
  }
  // The WAL index (-shm) is shared memory every reader may touch; the data files must not change.
  for (const auto& [name, bytes] : before) {
    if (name.ends_with("-shm")) continue;
    EXPECT_TRUE(SameBytes(ReadBytes(data / name), bytes)) << name;
  }
  // A file that can be read but not written is not broken, so it must not be moved aside.
  EXPECT_TRUE(BrokenFiles(data).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefStoreReadOnly,
    testing::Values(
        ReadOnlyStore{"ReadOnlyFile",
                      [](const fs::path& d) { fs::permissions(d / PrefStore::kFileName, fs::perms::owner_read); },
                      false},
        ReadOnlyStore{"ReadOnlyDirectory",
                      [](const fs::path& d) { fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec); },
                      false},
        // The WAL left by the crash holds the newest money; with the WAL files still writable the
        // store could be written, so here the file itself is read-only too.
        ReadOnlyStore{"ReadOnlyFileAndDirectoryAfterACrash",
                      [](const fs::path& d) {
                        fs::permissions(d / PrefStore::kFileName, fs::perms::owner_read);
                        fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
                      },
                      true}),
    [](const testing::TestParamInfo<ReadOnlyStore>& p) { return p.param.name; });

TEST(PrefStoreFiles, FileFromANewerGameIsLeftUntouched) {
  TempDir dir;
  Log log;
  log.SetConsoleLevel(spdlog::level::off);
  PrefStore::Open(dir.Path(), log)->SetInt("x", 1);
  const fs::path file = dir / PrefStore::kFileName;
  // The store writes version 1, so 2 stands for a later format. The temporary connection closes at
  // the semicolon, which puts the change in the main file before the snapshot is taken.
  RawDb(file).Exec("PRAGMA user_version = 2");
  const std::string before = ReadBytes(file);

  LogCapture cap(log);
  auto store = PrefStore::Open(dir.Path(), log);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(CountLevel(cap, kError), 1u) << DescribeLines(cap);
  EXPECT_TRUE(cap.Contains("newer version"));
  // Goes to memory only; the byte comparison after the reset shows that closing the store does not
  // write it out either.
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
  // Takes the exclusive lock before PrefStore::Open is called, and this connection stays open
  // until the test ends.
  other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
  const std::string before = ReadBytes(file);

  LogCapture cap(log);
  auto store = PrefStore::Open(dir.Path(), log);  // waits out the busy timeout, then gives up
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(CountLevel(cap, kError), 1u) << DescribeLines(cap);
  EXPECT_EQ(cap.Lines().size(), 1u) << DescribeLines(cap);
  EXPECT_TRUE(SameBytes(ReadBytes(file), before));
  // A lock is a temporary state and says nothing about the content, so treating it as damage would
  // move a good store away from the process using it.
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
  // The fields are pasted into the INSERT unchanged, so each one carries its own SQL quoting and
  // thereby picks the storage type of its column.
  struct BadRow {
    const char* key;  // SQL literals
    const char* type;
    const char* value;
  };
  // Type 1 goes with an integer, 2 with a real and 3 with a blob; each row breaks one of these
  // pairings, the value range, or the type of the tag or key. 4294967296 is 2^32 and does not fit
  // 32 bits, and 1e300 is beyond FLT_MAX.
  const BadRow bad[] = {
      {"'unknown-type'", "9", "1"},       {"'int-as-real'", "1", "1.5"},
      {"'int-as-text'", "1", "'7'"},      {"'int-too-big'", "1", "4294967296"},
      {"'float-as-int'", "2", "3"},       {"'float-too-big'", "2", "1e300"},
      {"'string-as-text'", "3", "'abc'"}, {"'string-null'", "3", "NULL"},
      {"'tag-as-text'", "'int'", "1"},    {"X'626C6F62'", "1", "1"},  // a key stored as a BLOB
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
  // One warning for each of the ten rows, so no bad row is dropped silently and none is reported
  // twice.
  EXPECT_EQ(CountLevel(cap, kWarn), std::size(bad)) << DescribeLines(cap);
  EXPECT_EQ(CountLevel(cap, kError), 0u);
  for (const BadRow& row : bad) {
    std::string key(row.key);
    // The blob key is written X'...' and does not start with a quote, so it has no text name to
    // look up and counts in the totals alone.
    if (key.front() != '\'') continue;
    // Drops the SQL quotes: 'int-as-real' with quotes has 13 characters, and substr(1, 11) leaves
    // the bare key.
    key = key.substr(1, key.size() - 2);
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_TRUE(cap.Contains("'" + key + "'")) << key << " is not named in the log";
  }
  EXPECT_TRUE(BrokenFiles(dir.Path()).empty());

  // Writing a key replaces its unreadable row.
  store->SetInt("int-as-text", 8);
  store.reset();
  // Discards the ten warnings of the first load, so the count below covers the second load alone.
  cap.Clear();
  store = PrefStore::Open(dir.Path(), log);
  EXPECT_EQ(store->GetInt("int-as-text"), 8);
  // Nine remain: skipped rows are left in the file and reported again on each load, except the one
  // just replaced.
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
  // Opened before the limit is set, so setup works normally and the failures come later, from
  // writes to an open store.
  auto store = PrefStore::Open(dataDir, log);
  if (!store->IsPersistent()) return std::fprintf(stderr, "store is not persistent\n"), 1;
  // Both the soft and the hard limit are lowered, and an unprivileged process cannot raise the
  // hard one again. That is one reason this runs in a child process.
  const rlimit limit{64 * 1024, 64 * 1024};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::fprintf(stderr, "setrlimit failed\n"), 1;

  std::string big = AllBytes10k();
  constexpr int kWrites = 50;
  for (int i = 0; i < kWrites; ++i) {
    // Changes the first byte so that each write differs from the one before it. The last round, i
    // = 49, leaves 'X', and the check on "replay" expects that version.
    big[0] = static_cast<char>('A' + i % 26);
    store->SetString("replay", big);
    store->SetInt("attempt", i);
  }
  {
    // A change of several keys on the full disk: none of it may reach the file.
    PrefStore::Transaction change(*store);
    store->SetInt("pair.attempt", 99);
    store->SetString("pair.replay", big);
    change.Commit();
  }
  // The commit could not reach the file, but the values must stay readable for the rest of the
  // session.
  if (store->GetInt("pair.attempt") != 99 || store->GetString("pair.replay") != big) {
    std::fprintf(stderr, "the session lost a change the disk refused\n");
    return 1;
  }
  const std::size_t errors = CountLevel(cap, spdlog::level::err);
  int failures = 0;
  // fprintf returns the number of characters written, so the comparison adds 1 to the failure
  // count when the message was printed.
  if (errors == 0) failures += std::fprintf(stderr, "no error was logged\n") > 0;
  // The loop makes 100 writes and many of them fail the same way, so a log line for each would go
  // far past this bound.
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
  // The temporary store is destroyed before the fork. An SQLite connection must not be carried
  // into a child process.
  PrefStore::Open(dir.Path(), log)->SetInt("before", 1);

  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The returned failure count becomes the exit status, and _exit keeps the child from running the
  // rest of the test program or its exit handlers.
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
  // Both keys present or both absent is fine, as the commit may succeed or fail as a whole; one
  // without the other would mean it was split.
  EXPECT_EQ(store->HasKey("pair.attempt"), store->HasKey("pair.replay")) << "half a change reached the file";
  // A write that failed part way must look like normal WAL content on the next start, not like
  // damage that calls for a warning.
  EXPECT_EQ(CountLevel(cap, kWarn) + CountLevel(cap, kError), 0u) << DescribeLines(cap);
}

}  // namespace
