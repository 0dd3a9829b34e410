#pragma once
// PrefStore: the game's persistent key-value store. Typed values (32-bit int, 32-bit float, string) by
// case-sensitive key. Reads are served from an in-memory cache; every write goes through to the
// backing SQLite file at once as its own statement (WAL journal), so a write that returned survives the
// process being killed. The in-memory variant has the same interface and no file, for tests.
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

  // Opens (or creates) `prefs.sqlite3` in `dataDir`, creating the directory with user-only permissions.
  // A file that is not a valid store is renamed aside to `prefs.sqlite3.broken-<timestamp>` and a fresh
  // store is started. When no file can be written at all, logs one error and returns an in-memory store.
  // Never returns null.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& dataDir, Log& log);

  static constexpr std::string_view kFileName = "prefs.sqlite3";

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
  std::size_t KeyCount() const { return cache_.size(); }

  class Backend;  // persistence behind the cache; defined in the .cpp

 private:
  explicit PrefStore(std::unique_ptr<Backend> backend);
  void Write(std::string_view key, Value value);

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
  std::unique_ptr<Backend> backend_;
};

}  // namespace platform
