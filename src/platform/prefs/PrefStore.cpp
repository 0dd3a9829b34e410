#include "platform/prefs/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <exception>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCategory = "prefs";
// "CRBS": marks a SQLite file as a Curbside preferences store.
constexpr std::int32_t kApplicationId = 0x43524253;
// Stored in PRAGMA user_version; bump together with a migration.
constexpr int kFormatVersion = 1;
constexpr int kBusyTimeoutMs = 1000;

// Values of the `type` column. They are on disk: never renumber.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// `value` is declared without a type so it has no affinity: every value keeps the storage class it
// was bound with (INTEGER, REAL, BLOB), which is what the loader checks.
constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Files SQLite keeps next to the database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// How a failed open is handled: a broken file is moved aside and replaced; an unusable one is left
// alone and the session runs from memory.
enum class Verdict { Ok, Broken, Unusable };

// `inspecting`: the file's schema is not yet known to be ours, so a plain SQL error means it is not.
Verdict ClassifyError(int rc, bool inspecting) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return Verdict::Broken;
    case SQLITE_ERROR: return inspecting ? Verdict::Broken : Verdict::Unusable;
    default:  // busy, locked, read-only, I/O, out of memory: the file may be fine, so never move it
      return Verdict::Unusable;
  }
}

std::string ErrorText(sqlite3* db, int rc) {
  const char* msg = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return fmt::format("{} (SQLite code {})", msg, rc);
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += std::string(suffix);
  return out;
}

bool PathTaken(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

std::string LocalTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Binds `text` with its exact length; a null data pointer would otherwise bind SQL NULL.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text(stmt, index, text.data() != nullptr ? text.data() : "", static_cast<int>(text.size()),
                           SQLITE_STATIC);
}

int BindBytes(sqlite3_stmt* stmt, int index, std::string_view bytes) {
  // An empty string must stay a zero-length BLOB, not NULL, so it reads back as present.
  if (bytes.empty()) return sqlite3_bind_zeroblob(stmt, index, 0);
  return sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
}

// Creates the data directory (parents as needed; the directory itself user-only). Empty on success.
std::string PrepareDir(const fs::path& dataDir) {
  fs::path dir = dataDir;
  if (!dir.has_filename()) dir = dir.parent_path();  // "a/b/" names the directory "a/b"
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) return fmt::format("{} exists and is not a directory", dir.string());
    return {};
  }
  if (dir.has_parent_path()) {
    fs::create_directories(dir.parent_path(), ec);
    if (ec) return fmt::format("cannot create directory {}: {}", dir.parent_path().string(), ec.message());
  }
  if (::mkdir(dir.c_str(), 0700) == 0) {
    ::chmod(dir.c_str(), 0700);  // the umask may have cleared bits we need
  } else if (errno != EEXIST) {
    return fmt::format("cannot create directory {}: {}", dir.string(), std::strerror(errno));
  }
  return {};
}

// Creates the database file with mode 0600, so the -wal/-shm files SQLite creates later inherit that
// mode, and checks it can be written. Empty on success.
std::string PrepareFile(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  const bool created = fd >= 0;
  if (!created && errno == EEXIST) fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return fmt::format("cannot open {} for writing: {}", file.string(), std::strerror(errno));
  if (created) ::fchmod(fd, 0600);
  // Closed before SQLite opens the file: closing any descriptor of a file drops this process's POSIX
  // locks on it, including SQLite's.
  ::close(fd);
  return {};
}

// A path as the file name of an SQLite URI: every byte but the unreserved ones percent-encoded.
std::string FileUri(const fs::path& file) {
  std::string out = "file:";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) != 0 || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += fmt::format("%{:02X}", c);
    }
  }
  return out;
}

// Moves `file` and its companions to `<file>.broken-<timestamp>[-n]`. Returns the new main path, or
// empty with `error` set. The companions must go too: a stale WAL next to a fresh file would be replayed
// onto it.
fs::path MoveAside(const fs::path& file, std::string& error) {
  const std::string stem = file.string() + ".broken-" + LocalTimestamp();
  fs::path target;
  for (int n = 0; n < 1000 && target.empty(); ++n) {
    fs::path candidate = n == 0 ? fs::path(stem) : fs::path(fmt::format("{}-{}", stem, n));
    bool taken = PathTaken(candidate);
    for (const char* suffix : kCompanionSuffixes) taken = taken || PathTaken(WithSuffix(candidate, suffix));
    if (!taken) target = std::move(candidate);
  }
  if (target.empty()) {
    error = "no free name to move it to";
    return {};
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = fmt::format("cannot rename it: {}", ec.message());
    return {};
  }
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path from = WithSuffix(file, suffix);
    if (!PathTaken(from)) continue;
    fs::rename(from, WithSuffix(target, suffix), ec);
    if (ec) fs::remove(from, ec);
    if (ec) {
      error = fmt::format("cannot move or remove {}: {}", from.string(), ec.message());
      return {};
    }
  }
  return target;
}

}  // namespace

// An exclusive flock on the lock file, held until destroyed; the kernel releases it when the process
// dies, however it dies.
class PrefStore::DirLock {
 public:
  enum class Status { Held, HeldByAnother, Unavailable };

  static std::unique_ptr<DirLock> Acquire(const fs::path& dataDir, Status& status, std::string& error, Log& log) {
    const fs::path path = dataDir / kLockFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A read-only directory may still hold a lock file from before; a read-only descriptor locks too.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
      status = Status::Unavailable;
      error = fmt::format("cannot open {}: {}", path.string(), std::strerror(errno));
      return nullptr;
    }
    auto lock = std::unique_ptr<DirLock>(new DirLock(fd));
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      status = Status::Held;
      return lock;
    }
    if (errno == EWOULDBLOCK) {
      status = Status::HeldByAnother;
      return nullptr;
    }
    // A file system without flock (some network mounts): SQLite's own locks still keep the file whole.
    log.Warn(kCategory, "cannot lock {}: {}; make sure only one copy of the game uses this directory", path.string(),
             std::strerror(errno));
    status = Status::Held;
    return lock;
  }

  ~DirLock() { ::close(fd_); }
  DirLock(const DirLock&) = delete;
  DirLock& operator=(const DirLock&) = delete;

 private:
  explicit DirLock(int fd) : fd_(fd) {}
  int fd_;
};

class PrefStore::Backend {
 public:
  struct Row {
    std::string key;
    Value value;
  };

  // The outcome of opening one file: a backend with its rows, or why not.
  struct Opened {
    Verdict verdict = Verdict::Ok;
    std::string reason;
    std::unique_ptr<Backend> backend;
    std::vector<Row> rows;
    std::vector<std::string> skippedRows;  // one message per stored row that could not be read
    bool newerGame = false;                // written by a newer version of the game
  };

  static Opened Connect(const fs::path& file, Log& log);
  // The rows of a store of ours, read without writing anything (no lock taken, no journal replayed
  // into the file); an empty result with `reason` set when the file gives none.
  static Opened ReadSnapshot(const fs::path& file, Log& log);

  Backend(Log& log, fs::path file) : log_(log), file_(std::move(file)) {}

  void Put(std::string_view key, const Value& value);
  void Clear();
  // One SQLite transaction around a change of several keys. A write that fails inside it stops the
  // rest from reaching the file, and the commit then rolls back: the file never holds part of it.
  void Begin();
  void Commit();
  void Rollback();
  void RefuseNaN(std::string_view key) {
    log_.Warn(kCategory, "refused to store NaN under '{}'; its previous value is kept", key);
  }

 private:
  // Runs a statement that returns at most one row; `out` receives its first column as text.
  static int QueryText(sqlite3* db, const char* sql, std::string& out);
  static int QueryInt(sqlite3* db, const char* sql, std::int64_t& out);
  // Sets `verdict` Ok when the file is ours or brand new (then also `fresh`), otherwise says why not in
  // `reason`. Returns the SQLite code of a query that failed outright.
  int Inspect(bool& fresh, Verdict& verdict, std::string& reason);
  int LoadRows(Opened& opened);
  // `what` completes "could not ...", e.g. "save 'MoneyAmount'".
  void ReportFailure(int rc, std::string_view what);
  // Reports a failed write; inside a transaction, also keeps the rest of it out of the file.
  void Failed(int rc, std::string_view what);

  Log& log_;
  fs::path file_;
  // Declared before the statements so they are finalised before the connection closes.
  DbPtr db_;
  StmtPtr upsert_;
  StmtPtr deleteAll_;
  std::set<int> reportedFailures_;  // extended result codes already logged this session
  bool inTransaction_ = false;
  bool transactionFailed_ = false;
};

int PrefStore::Backend::QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    out.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 0)));
    return SQLITE_OK;
  }
  out.clear();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int PrefStore::Backend::QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  out = sqlite3_column_int64(stmt.get(), 0);
  return SQLITE_OK;
}

int PrefStore::Backend::Inspect(bool& fresh, Verdict& verdict, std::string& reason) {
  sqlite3* db = db_.get();
  std::int64_t appId = 0;
  std::int64_t format = 0;
  int rc = QueryInt(db, "PRAGMA application_id", appId);
  if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", format);
  if (rc != SQLITE_OK) return rc;

  std::string check;
  rc = QueryText(db, "PRAGMA integrity_check", check);
  if (rc != SQLITE_OK) return rc;
  if (check != "ok") {
    verdict = Verdict::Broken;
    reason = fmt::format("it is damaged: {}", check);
    return SQLITE_OK;
  }

  // Everything the file defines apart from SQLite's own internal objects.
  std::vector<std::string> objects;
  {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(
        db, "SELECT type || ' ' || name FROM sqlite_schema WHERE substr(name, 1, 7) <> 'sqlite_' ORDER BY name", -1,
        &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      objects.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    }
    if (rc != SQLITE_DONE) return rc;
  }

  if (appId == 0 && format == 0 && objects.empty()) {
    fresh = true;
    return SQLITE_OK;
  }
  verdict = Verdict::Broken;
  if (appId != kApplicationId) {
    reason = fmt::format("it belongs to another program (application_id 0x{:08x})", static_cast<std::uint32_t>(appId));
    return SQLITE_OK;
  }
  if (format > kFormatVersion) {
    // Written by a newer game: moving it aside would lose the player's settings on the next upgrade.
    verdict = Verdict::Unusable;
    reason = fmt::format("it was written by a newer version of the game (format {}), so it is left untouched", format);
    return SQLITE_OK;
  }
  if (format != kFormatVersion) {
    reason = fmt::format("it has unknown format version {}", format);
    return SQLITE_OK;
  }
  if (objects != std::vector<std::string>{"table prefs"}) {
    std::string list;
    for (const auto& o : objects) list += (list.empty() ? "" : ", ") + o;
    reason = fmt::format("it holds unexpected objects ({})", list);
    return SQLITE_OK;
  }

  struct Column {
    const char* name;
    const char* type;
    int notNull;
    int pk;
  };
  constexpr Column kExpected[] = {{"key", "TEXT", 1, 1}, {"type", "INTEGER", 1, 0}, {"value", "", 0, 0}};
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid", -1,
                          &raw, nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) return rc;
  std::size_t n = 0;
  bool match = true;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    if (n < std::size(kExpected)) {
      const Column& want = kExpected[n];
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
      match = match && name != nullptr && type != nullptr && sqlite3_stricmp(name, want.name) == 0 &&
              sqlite3_stricmp(type, want.type) == 0 && sqlite3_column_int(stmt.get(), 2) == want.notNull &&
              sqlite3_column_int(stmt.get(), 3) == want.pk;
    }
    ++n;
  }
  if (rc != SQLITE_DONE) return rc;
  if (!match || n != std::size(kExpected)) {
    reason = "its prefs table has unexpected columns";
    return SQLITE_OK;
  }
  verdict = Verdict::Ok;
  return SQLITE_OK;
}

int PrefStore::Backend::LoadRows(Opened& opened) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) return rc;
  sqlite3_stmt* s = stmt.get();
  std::size_t rowNumber = 0;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    ++rowNumber;
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
      opened.skippedRows.push_back(fmt::format("row {}: its key is not text", rowNumber));
      continue;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                    static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    auto skip = [&](std::string_view why) { opened.skippedRows.push_back(fmt::format("'{}': {}", key, why)); };
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
      skip("its type tag is not an integer");
      continue;
    }
    const std::int64_t type = sqlite3_column_int64(s, 1);
    const int storage = sqlite3_column_type(s, 2);
    if (type == kTypeInt) {
      const std::int64_t v = sqlite3_column_int64(s, 2);
      if (storage != SQLITE_INTEGER) {
        skip("an int stored as something else");
      } else if (v < INT32_MIN || v > INT32_MAX) {
        skip(fmt::format("int {} is out of the 32-bit range", v));
      } else {
        opened.rows.push_back({std::move(key), Value{static_cast<std::int32_t>(v)}});
      }
    } else if (type == kTypeFloat) {
      const double v = sqlite3_column_double(s, 2);
      if (storage != SQLITE_FLOAT) {
        skip("a float stored as something else");
      } else if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
        skip(fmt::format("float {} is out of the 32-bit range", v));
      } else {
        opened.rows.push_back({std::move(key), Value{static_cast<float>(v)}});
      }
    } else if (type == kTypeString) {
      if (storage != SQLITE_BLOB) {
        skip("a string stored as something else");
      } else {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 2));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 2));
        opened.rows.push_back({std::move(key), Value{size > 0 ? std::string(bytes, size) : std::string()}});
      }
    } else {
      skip(fmt::format("unknown type tag {}", type));
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

PrefStore::Backend::Opened PrefStore::Backend::Connect(const fs::path& file, Log& log) {
  Opened out;
  auto backend = std::make_unique<Backend>(log, file);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  backend->db_.reset(raw);
  bool inspecting = true;
  auto fail = [&](int code) {
    out.verdict = ClassifyError(code, inspecting);
    if ((code & 0xff) == SQLITE_NOTADB) {
      out.reason = "it is not a SQLite database";
    } else if ((code & 0xff) == SQLITE_CORRUPT) {
      out.reason = "it is damaged: " + ErrorText(backend->db_.get(), code);
    } else {
      out.reason = ErrorText(backend->db_.get(), code);
    }
    if (backend->db_ && sqlite3_get_autocommit(backend->db_.get()) == 0) {
      sqlite3_exec(backend->db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    out.rows.clear();
    out.skippedRows.clear();
    return std::move(out);
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3* db = raw;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file is known to be ours, closing must not checkpoint a WAL into it: a broken file is
  // moved aside exactly as found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Whether the file is ours or new, and the making of a new one, happen in one write transaction:
  // no other connection ever sees a half-made store.
  rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  bool fresh = false;
  rc = backend->Inspect(fresh, out.verdict, out.reason);
  if (rc != SQLITE_OK) return fail(rc);
  if (out.verdict != Verdict::Ok) {
    out.newerGame = out.verdict == Verdict::Unusable;  // the one kind of file Inspect leaves alone
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return out;
  }
  inspecting = false;
  if (fresh) {
    const std::string init = fmt::format("{}; PRAGMA application_id={}; PRAGMA user_version={};", kCreateTable,
                                         kApplicationId, kFormatVersion);
    rc = sqlite3_exec(db, init.c_str(), nullptr, nullptr, nullptr);
  } else {
    rc = backend->LoadRows(out);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);

  std::string mode;
  rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if (mode != "wal") log.Info(kCategory, "{} runs in journal mode '{}' instead of WAL", file.string(), mode);

  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  backend->upsert_.reset(stmt);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_prepare_v3(db, kDeleteAll, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  backend->deleteAll_.reset(stmt);
  if (rc != SQLITE_OK) return fail(rc);

  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  out.backend = std::move(backend);
  return out;
}

PrefStore::Backend::Opened PrefStore::Backend::ReadSnapshot(const fs::path& file, Log& log) {
  Opened out;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    out.reason = "there is no store file";
    return out;
  }
  // A plain read-only connection sees what is still in the WAL; where it cannot make the WAL index
  // (a read-only directory), an immutable one reads the main file alone.
  const std::string uris[] = {FileUri(file), FileUri(file) + "?immutable=1"};
  for (const std::string& uri : uris) {
    Backend reader(log, file);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    reader.db_.reset(raw);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(raw, 1);
      sqlite3_busy_timeout(raw, kBusyTimeoutMs / 4);
      sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      bool fresh = false;
      Verdict verdict = Verdict::Ok;
      rc = reader.Inspect(fresh, verdict, out.reason);
      if (rc == SQLITE_OK) {
        if (verdict != Verdict::Ok || fresh) return out;
        rc = reader.LoadRows(out);
        if (rc == SQLITE_OK) return out;
        out.rows.clear();
        out.skippedRows.clear();
      }
    }
    out.reason = ErrorText(reader.db_.get(), rc);
    const int primary = rc & 0xff;
    if (primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY && primary != SQLITE_IOERR) break;
  }
  return out;
}

void PrefStore::Backend::Put(std::string_view key, const Value& value) {
  if (inTransaction_ && transactionFailed_) return;
  sqlite3_stmt* s = upsert_.get();
  int rc = BindText(s, 1, key);
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, kTypeInt);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, kTypeFloat);
    if (rc == SQLITE_OK) rc = sqlite3_bind_double(s, 3, static_cast<double>(*f));  // widening is exact
  } else {
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, kTypeString);
    if (rc == SQLITE_OK) rc = BindBytes(s, 3, std::get<std::string>(value));
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_reset(s);
  if (rc != SQLITE_OK) Failed(rc, fmt::format("save '{}'", key));
}

void PrefStore::Backend::Clear() {
  if (inTransaction_ && transactionFailed_) return;
  sqlite3_stmt* s = deleteAll_.get();
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) Failed(rc, "erase every key");
}

void PrefStore::Backend::Failed(int rc, std::string_view what) {
  if (inTransaction_) transactionFailed_ = true;
  ReportFailure(rc, what);
}

void PrefStore::Backend::Begin() {
  inTransaction_ = true;
  transactionFailed_ = false;
  const int rc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // Without the transaction the writes would land one by one: keep them all out of the file.
    transactionFailed_ = true;
    ReportFailure(rc, "start saving a change of several keys");
  }
}

void PrefStore::Backend::Commit() {
  if (!inTransaction_) return;
  inTransaction_ = false;
  int rc = SQLITE_OK;
  if (!transactionFailed_) {
    rc = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) ReportFailure(rc, "save a change of several keys");
  }
  // After a failed write SQLite may already have rolled back on its own; otherwise undo what landed.
  if (sqlite3_get_autocommit(db_.get()) == 0) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void PrefStore::Backend::Rollback() {
  if (!inTransaction_) return;
  inTransaction_ = false;
  if (sqlite3_get_autocommit(db_.get()) == 0) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void PrefStore::Backend::ReportFailure(int rc, std::string_view what) {
  // One line per kind of failure: a full disk would otherwise log on every write.
  if (!reportedFailures_.insert(rc).second) return;
  log_.Error(kCategory,
             "could not {} in {}: {}; the change holds for this session only (further failures of this kind "
             "are not logged)",
             what, file_.string(), ErrorText(db_.get(), rc));
}

PrefStore::PrefStore(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

PrefStore::~PrefStore() { assert(depth_ == 0 && "a Transaction outlived its store"); }

std::unique_ptr<PrefStore> PrefStore::InMemory() { return std::unique_ptr<PrefStore>(new PrefStore(nullptr)); }

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& dataDir, Log& log) {
  const fs::path file = dataDir / kFileName;
  std::unique_ptr<DirLock> lock;
  auto fill = [](PrefStore& store, Backend::Opened& opened, Log& to) {
    for (const auto& msg : opened.skippedRows) to.Warn(kCategory, "skipped stored preference {}", msg);
    store.cache_.reserve(opened.rows.size());
    for (auto& row : opened.rows) store.cache_.insert_or_assign(std::move(row.key), std::move(row.value));
  };
  // Plays from memory. `seed`: start from the rows the file still gives a read-only reader, so the
  // player keeps their progress for the session; nothing is written or moved.
  auto memoryOnly = [&](std::string_view why, NotSaving kind, bool seed) {
    auto store = InMemory();
    std::string seeded;
    if (seed) {
      Backend::Opened snapshot = Backend::ReadSnapshot(file, log);
      if (!snapshot.rows.empty()) seeded = fmt::format(" (it starts from the {} saved values)", snapshot.rows.size());
      fill(*store, snapshot, log);
    }
    log.Error(kCategory, "preferences cannot be saved: {}; settings last for this session only{}", why, seeded);
    store->notSaving_ = kind;
    store->lock_ = std::move(lock);
    return store;
  };
  auto adopt = [&](Backend::Opened& opened) {
    std::unique_ptr<PrefStore> store(new PrefStore(std::move(opened.backend)));
    fill(*store, opened, log);
    store->lock_ = std::move(lock);
    return store;
  };

  try {
    if (std::string error = PrepareDir(dataDir); !error.empty())
      return memoryOnly(error, NotSaving::CannotWrite, false);
    DirLock::Status status = DirLock::Status::Unavailable;
    std::string lockError;
    lock = DirLock::Acquire(dataDir, status, lockError, log);
    if (status == DirLock::Status::HeldByAnother) {
      return memoryOnly(fmt::format("another copy of the game is using {} (it holds {})", dataDir.string(),
                                    (dataDir / kLockFileName).string()),
                        NotSaving::AnotherCopy, true);
    }
    if (status != DirLock::Status::Held) return memoryOnly(lockError, NotSaving::CannotWrite, true);

    // From here on this process owns the directory: only now may anything be moved aside.
    Backend::Opened opened;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(file, ec))) {
      opened.verdict = Verdict::Broken;
      opened.reason = "a directory stands in its place";
    } else if (std::string error = PrepareFile(file); !error.empty()) {
      return memoryOnly(error, NotSaving::CannotWrite, true);
    } else {
      opened = Backend::Connect(file, log);
    }
    if (opened.verdict == Verdict::Ok) return adopt(opened);
    if (opened.verdict == Verdict::Unusable) {
      return memoryOnly(fmt::format("{}: {}", file.string(), opened.reason),
                        opened.newerGame ? NotSaving::NewerGame : NotSaving::CannotWrite, !opened.newerGame);
    }

    std::string moveError;
    const fs::path aside = MoveAside(file, moveError);
    if (aside.empty()) {
      return memoryOnly(fmt::format("{} is unusable because {}, and could not be moved aside: {}", file.string(),
                                    opened.reason, moveError),
                        NotSaving::CannotWrite, false);
    }
    Backend::Opened fresh;
    if (std::string error = PrepareFile(file); !error.empty()) {
      fresh.verdict = Verdict::Unusable;
      fresh.reason = error;
    } else {
      fresh = Backend::Connect(file, log);
    }
    if (fresh.verdict != Verdict::Ok) {
      return memoryOnly(fmt::format("{} was unusable because {} and was moved to {}, but a fresh store could not "
                                    "be started: {}",
                                    file.string(), opened.reason, aside.filename().string(), fresh.reason),
                        NotSaving::CannotWrite, false);
    }
    log.Warn(kCategory, "{} was unusable because {}; moved it to {} and started a fresh store", file.string(),
             opened.reason, aside.filename().string());
    return adopt(fresh);
  } catch (const std::exception& e) {
    return memoryOnly(e.what(), NotSaving::CannotWrite, false);
  }
}

const PrefStore::Value* PrefStore::Find(std::string_view key) const {
  if (depth_ > 0) {
    if (auto it = pending_.find(key); it != pending_.end()) return &it->second;
    if (pendingClear_) return nullptr;
  }
  auto it = cache_.find(key);
  return it != cache_.end() ? &it->second : nullptr;
}

std::int32_t PrefStore::GetInt(std::string_view key) const {
  const Value* v = Find(key);
  const auto* i = v != nullptr ? std::get_if<std::int32_t>(v) : nullptr;
  return i != nullptr ? *i : 0;
}

float PrefStore::GetFloat(std::string_view key) const {
  const Value* v = Find(key);
  const auto* f = v != nullptr ? std::get_if<float>(v) : nullptr;
  return f != nullptr ? *f : 0.0f;
}

std::string PrefStore::GetString(std::string_view key) const {
  const Value* v = Find(key);
  const auto* text = v != nullptr ? std::get_if<std::string>(v) : nullptr;
  return text != nullptr ? *text : std::string();
}

bool PrefStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::size_t PrefStore::KeyCount() const {
  if (depth_ == 0) return cache_.size();
  if (pendingClear_) return pending_.size();
  std::size_t n = cache_.size();
  for (const auto& entry : pending_) n += cache_.find(entry.first) == cache_.end() ? 1 : 0;
  return n;
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) { Write(key, Value{value}); }

void PrefStore::SetFloat(std::string_view key, float value) {
  // SQLite turns NaN into NULL, so it could never be read back; refusing it keeps both stores alike.
  if (std::isnan(value)) {
    if (backend_) backend_->RefuseNaN(key);
    return;
  }
  Write(key, Value{value});
}

void PrefStore::SetString(std::string_view key, std::string_view value) { Write(key, Value{std::string(value)}); }

void PrefStore::DeleteAll() {
  if (backend_) backend_->Clear();
  if (depth_ > 0) {
    pending_.clear();
    pendingClear_ = true;
  } else {
    cache_.clear();
  }
}

bool PrefStore::IsPersistent() const { return backend_ != nullptr; }

void PrefStore::Write(std::string_view key, Value value) {
  if (backend_) backend_->Put(key, value);
  Map& target = depth_ > 0 ? pending_ : cache_;
  if (auto it = target.find(key); it != target.end()) {
    it->second = std::move(value);
  } else {
    target.emplace(std::string(key), std::move(value));
  }
}

void PrefStore::BeginChange() {
  if (depth_++ > 0) return;
  doomed_ = false;
  pending_.clear();
  pendingClear_ = false;
  if (backend_) backend_->Begin();
}

void PrefStore::EndChange(bool commit) noexcept {
  assert(depth_ > 0);
  if (!commit) doomed_ = true;
  if (--depth_ > 0) return;
  if (doomed_) {
    if (backend_) backend_->Rollback();
  } else {
    if (backend_) backend_->Commit();
    // A commit the file refused still holds for the session, as a single failed write does.
    if (pendingClear_) cache_.clear();
    for (auto& [key, value] : pending_) cache_.insert_or_assign(key, std::move(value));
  }
  pending_.clear();
  pendingClear_ = false;
}

PrefStore::Transaction::Transaction(PrefStore& store) : store_(store) { store_.BeginChange(); }

PrefStore::Transaction::~Transaction() {
  if (!ended_) store_.EndChange(false);
}

void PrefStore::Transaction::Commit() {
  if (ended_) return;
  ended_ = true;
  store_.EndChange(true);
}

}  // namespace platform
