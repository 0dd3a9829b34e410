#pragma once
// Helpers for the PrefStore tests: a scratch directory, raw file access, a direct SQLite handle for
// building or inspecting store files from outside, and log counting.

#include <linux/capability.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"

namespace prefs_test {

namespace fs = std::filesystem;

inline constexpr auto kWarn = spdlog::level::warn;
inline constexpr auto kError = spdlog::level::err;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "curbside-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // Tests may leave read-only directories behind; make everything removable first.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& Path() const { return path_; }
  fs::path operator/(std::string_view name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline unsigned ModeOf(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// Names in `dir` of files moved aside as broken, without their -wal/-shm companions.
inline std::vector<std::string> BrokenFiles(const fs::path& dir) {
  std::vector<std::string> out;
  const std::string prefix = std::string(platform::PrefStore::kFileName) + ".broken-";
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal")) {
      out.push_back(name);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Every byte value except NUL, repeated to 10 kB.
inline std::string AllBytes10k() {
  std::string s(10 * 1024, '\0');
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(i % 255 + 1);
  return s;
}

// Compares without printing 10 kB on failure.
inline testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  std::size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  return testing::AssertionFailure() << "sizes " << actual.size() << " vs " << expected.size()
                                     << ", first difference at byte " << i;
}

inline std::size_t CountLevel(const platform::LogCapture& cap, spdlog::level::level_enum level) {
  auto lines = cap.Lines();
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const platform::LogLine& l) {
    return l.level == level && l.category == "prefs";
  }));
}

inline std::string DescribeLines(const platform::LogCapture& cap) {
  std::ostringstream out;
  for (const auto& l : cap.Lines())
    out << "  [" << spdlog::level::to_string_view(l.level).data() << "] " << l.text << "\n";
  return out.str();
}

// While alive, this process obeys file permission bits even as root (the capabilities that override
// them are lowered; they come back on destruction), so read-only files and directories can be tested
// by any user.
class ObeyFilePermissions {
 public:
  ObeyFilePermissions() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) lowered[0].effective &= ~(1u << cap);
    active_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~ObeyFilePermissions() {
    if (active_) ::syscall(SYS_capset, &header_, saved_);
  }
  ObeyFilePermissions(const ObeyFilePermissions&) = delete;
  ObeyFilePermissions& operator=(const ObeyFilePermissions&) = delete;

  // False where the capabilities could not be lowered: then root still writes everywhere.
  bool Works() const { return active_ || ::geteuid() != 0; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

// A plain SQLite connection, for building foreign or damaged files and checking the store's file.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
  }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void Exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (err != nullptr ? err : "?");
    }
    sqlite3_free(err);
  }

  // First column of the first row, or the error message.
  std::string Text(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
    std::string out;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      out = t != nullptr ? t : "";
    } else if (rc != SQLITE_DONE) {
      out = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(stmt);
    return out;
  }

  // Leaves the WAL in place on close, as a crashed process would.
  void KeepWalOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace prefs_test
