#pragma once
// PrefStore: the game's persistent key-value store. Typed values (32-bit int, 32-bit float, string) by
// case-sensitive key. Reads are served from an in-memory cache; every write goes through to the
// backing SQLite file at once as its own statement (WAL journal), so a write that returned survives the
// process being killed. A change of several keys is one `Transaction`: after a kill the file holds all
// of its writes or none. One process at a time owns a data directory (a lock file beside the store);
// another copy of the game plays on a copy in memory and saves nothing. The in-memory variant has the
// same interface and no file, for tests.
// Used from the main thread only (the game has no other). Depends on SQLite (in the .cpp only) and
// the engine Log.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace platform {

class Log;

class PrefStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;

  // A store that lives in memory only.
  static std::unique_ptr<PrefStore> InMemory();

  // Opens (or creates) `prefs.sqlite3` in `dataDir`, creating the directory with user-only permissions,
  // and locks the directory for this store's life. A file that is not a valid store (or a directory
  // in its place) is renamed aside to `prefs.sqlite3.broken-<timestamp>` and a fresh store is started.
  // When the store cannot be written (another copy of the game holds the lock, the file or directory
  // is read-only, the file comes from a newer game), logs one line and returns an in-memory store
  // seeded with every row that can still be read; then nothing is moved aside. Never returns null.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& dataDir, Log& log);

  static constexpr std::string_view kFileName = "prefs.sqlite3";
  // Beside the store; whoever holds an exclusive flock on it owns the data directory.
  static constexpr std::string_view kLockFileName = "prefs.lock";

  // A change of several keys that lands whole or not at all. Construct it, make the writes (in the
  // order the operation makes them), then Commit(). A scope left without Commit (an exception, an
  // early return) rolls back: no key it wrote changes, in the file or in memory. Reads inside see the
  // scope's writes; the cache takes them only on commit. A scope opened inside another joins it: its
  // Commit leaves the decision to the outer scope, and its rollback makes the outer one roll back too.
  class Transaction {
   public:
    explicit Transaction(PrefStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

   private:
    PrefStore& store_;
    bool ended_ = false;
  };

  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // A key never written, or written with another type, reads 0 / 0.0 / "".
  std::int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, std::int32_t value);
  // NaN is refused (SQLite cannot hold it) and logged; the key keeps its previous value.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Erases every key.
  void DeleteAll();

  // True when writes reach a file (false for the in-memory store and the read-only fallback).
  bool IsPersistent() const;
  // Why a store opened on a data directory saves nothing this session; Saves when it does, and for
  // InMemory() (a store meant to live in memory).
  enum class NotSaving { Saves, AnotherCopy, NewerGame, CannotWrite };
  NotSaving notSaving() const { return notSaving_; }
  std::size_t KeyCount() const;
  bool InTransaction() const { return depth_ > 0; }

  class Backend;  // persistence behind the cache; defined in the .cpp
  class DirLock;  // the data directory's lock; defined in the .cpp

 private:
  explicit PrefStore(std::unique_ptr<Backend> backend);
  void Write(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;
  void BeginChange();
  void EndChange(bool commit) noexcept;

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
  Map cache_;
  // The open transaction's writes, and whether it erased every key first.
  Map pending_;
  bool pendingClear_ = false;
  int depth_ = 0;
  bool doomed_ = false;  // a joined scope rolled back: the whole change rolls back
  std::unique_ptr<DirLock> lock_;
  std::unique_ptr<Backend> backend_;
  NotSaving notSaving_ = NotSaving::Saves;
};

}  // namespace platform
