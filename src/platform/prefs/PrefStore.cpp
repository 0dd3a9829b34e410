#include "platform/prefs/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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

#include "platform/core/Log.h"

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
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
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
    case SQLITE_FORMAT:
      return Verdict::Broken;
    case SQLITE_ERROR:
      return inspecting ? Verdict::Broken : Verdict::Unusable;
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
  return sqlite3_bind_text(stmt, index, text.data() != nullptr ? text.data() : "",
                           static_cast<int>(text.size()), SQLITE_STATIC);
}

int BindBytes(sqlite3_stmt* stmt, int index, std::string_view bytes) {
  // An empty string must stay a zero-length BLOB, not NULL, so it reads back as present.
  if (bytes.empty()) return sqlite3_bind_zeroblob(stmt, index, 0);
  return sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
}

// Creates the data directory (parents as needed; the directory itself user-only) and the database file
// with mode 0600, so the -wal/-shm files SQLite creates later inherit that mode. Empty on success.
std::string PrepareFile(const fs::path& dataDir, const fs::path& file) {
  fs::path dir = dataDir;
  if (!dir.has_filename()) dir = dir.parent_path();  // "a/b/" names the directory "a/b"
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) return fmt::format("{} exists and is not a directory", dir.string());
  } else {
    if (dir.has_parent_path()) {
      fs::create_directories(dir.parent_path(), ec);
      if (ec) return fmt::format("cannot create directory {}: {}", dir.parent_path().string(), ec.message());
    }
    if (::mkdir(dir.c_str(), 0700) == 0) {
      ::chmod(dir.c_str(), 0700);  // the umask may have cleared bits we need
    } else if (errno != EEXIST) {
      return fmt::format("cannot create directory {}: {}", dir.string(), std::strerror(errno));
    }
  }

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
  };

  static Opened Connect(const fs::path& file, Log& log);

  Backend(Log& log, fs::path file) : log_(log), file_(std::move(file)) {}

  void Put(std::string_view key, const Value& value);
  void Clear();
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
  void ReportFailure(int rc, std::string_view action, std::string_view key);

  Log& log_;
  fs::path file_;
  // Declared before the statements so they are finalised before the connection closes.
  DbPtr db_;
  StmtPtr upsert_;
  StmtPtr deleteAll_;
  std::set<int> reportedFailures_;  // extended result codes already logged this session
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
        db, "SELECT type || ' ' || name FROM sqlite_schema WHERE substr(name, 1, 7) <> 'sqlite_' ORDER BY name",
        -1, &raw, nullptr);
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
    reason = fmt::format("it belongs to another program (application_id 0x{:08x})",
                         static_cast<std::uint32_t>(appId));
    return SQLITE_OK;
  }
  if (format > kFormatVersion) {
    // Written by a newer game: moving it aside would lose the player's settings on the next upgrade.
    verdict = Verdict::Unusable;
    reason = fmt::format("it was written by a newer version of the game (format {}), so it is left untouched",
                         format);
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
  rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid",
                          -1, &raw, nullptr);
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
    auto skip = [&](std::string_view why) {
      opened.skippedRows.push_back(fmt::format("'{}': {}", key, why));
    };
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

  bool fresh = false;
  rc = backend->Inspect(fresh, out.verdict, out.reason);
  if (rc != SQLITE_OK) return fail(rc);
  if (out.verdict != Verdict::Ok) return out;
  inspecting = false;

  std::string mode;
  rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if (mode != "wal") log.Info(kCategory, "{} runs in journal mode '{}' instead of WAL", file.string(), mode);

  if (fresh) {
    const std::string init = fmt::format(
        "BEGIN IMMEDIATE; {}; PRAGMA application_id={}; PRAGMA user_version={}; COMMIT;", kCreateTable,
        kApplicationId, kFormatVersion);
    rc = sqlite3_exec(db, init.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      const std::string reason = ErrorText(db, rc);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      out.verdict = ClassifyError(rc, false);
      out.reason = reason;
      return out;
    }
  } else {
    rc = backend->LoadRows(out);
    if (rc != SQLITE_OK) return fail(rc);
  }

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

void PrefStore::Backend::Put(std::string_view key, const Value& value) {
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
  if (rc != SQLITE_OK) ReportFailure(rc, "save", key);
  sqlite3_reset(s);
}

void PrefStore::Backend::Clear() {
  sqlite3_stmt* s = deleteAll_.get();
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_DONE) ReportFailure(rc, "erase", "every key");
  sqlite3_reset(s);
}

void PrefStore::Backend::ReportFailure(int rc, std::string_view action, std::string_view key) {
  // One line per kind of failure: a full disk would otherwise log on every write.
  if (!reportedFailures_.insert(rc).second) return;
  log_.Error(kCategory,
             "could not {} '{}' in {}: {}; the change holds for this session only (further failures of "
             "this kind are not logged)",
             action, key, file_.string(), ErrorText(db_.get(), rc));
}

PrefStore::PrefStore(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

PrefStore::~PrefStore() = default;

std::unique_ptr<PrefStore> PrefStore::InMemory() { return std::unique_ptr<PrefStore>(new PrefStore(nullptr)); }

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& dataDir, Log& log) {
  const fs::path file = dataDir / kFileName;
  auto memoryOnly = [&](std::string_view why) {
    log.Error(kCategory, "preferences cannot be saved: {}; settings last for this session only", why);
    return InMemory();
  };
  auto adopt = [](Backend::Opened& opened, Log& to) {
    for (const auto& msg : opened.skippedRows) to.Warn(kCategory, "skipped stored preference {}", msg);
    std::unique_ptr<PrefStore> store(new PrefStore(std::move(opened.backend)));
    store->cache_.reserve(opened.rows.size());
    for (auto& row : opened.rows) store->cache_.insert_or_assign(std::move(row.key), std::move(row.value));
    return store;
  };

  try {
    if (std::string error = PrepareFile(dataDir, file); !error.empty()) return memoryOnly(error);
    Backend::Opened opened = Backend::Connect(file, log);
    if (opened.verdict == Verdict::Ok) return adopt(opened, log);
    if (opened.verdict == Verdict::Unusable) {
      return memoryOnly(fmt::format("{}: {}", file.string(), opened.reason));
    }

    std::string moveError;
    const fs::path aside = MoveAside(file, moveError);
    if (aside.empty()) {
      return memoryOnly(fmt::format("{} is unusable because {}, and could not be moved aside: {}", file.string(),
                                    opened.reason, moveError));
    }
    Backend::Opened fresh;
    if (std::string error = PrepareFile(dataDir, file); !error.empty()) {
      fresh.verdict = Verdict::Unusable;
      fresh.reason = error;
    } else {
      fresh = Backend::Connect(file, log);
    }
    if (fresh.verdict != Verdict::Ok) {
      return memoryOnly(fmt::format("{} was unusable because {} and was moved to {}, but a fresh store could not "
                                    "be started: {}",
                                    file.string(), opened.reason, aside.filename().string(), fresh.reason));
    }
    log.Warn(kCategory, "{} was unusable because {}; moved it to {} and started a fresh store", file.string(),
             opened.reason, aside.filename().string());
    return adopt(fresh, log);
  } catch (const std::exception& e) {
    return memoryOnly(e.what());
  }
}

std::int32_t PrefStore::GetInt(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return 0;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v != nullptr ? *v : 0;
}

float PrefStore::GetFloat(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return 0.0f;
  const auto* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : 0.0f;
}

std::string PrefStore::GetString(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return {};
  const auto* v = std::get_if<std::string>(&it->second);
  return v != nullptr ? *v : std::string();
}

bool PrefStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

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
  cache_.clear();
}

bool PrefStore::IsPersistent() const { return backend_ != nullptr; }

void PrefStore::Write(std::string_view key, Value value) {
  if (backend_) backend_->Put(key, value);
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second = std::move(value);
  } else {
    cache_.emplace(std::string(key), std::move(value));
  }
}

}  // namespace platform
