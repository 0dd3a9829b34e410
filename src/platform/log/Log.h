#pragma once
// The engine log: spdlog loggers by category ("prefs", "scene", "game", ...) that all write into one
// shared fan-out sink. The console sink prints at info level by default; tests attach a LogCapture to
// read the lines back; the app adds a rotating log file. Depends on spdlog only. The log belongs to
// the Engine; nothing here is global.

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LogLine {
  spdlog::level::level_enum level;
  std::string category;
  std::string text;
};

// How far a log file grows: the file itself plus `olderFiles` before it ("name.1.log" the newest),
// each at most `maxBytes`; writing past that drops the oldest.
struct LogFileLimits {
  std::size_t maxBytes = 1024 * 1024;
  std::size_t olderFiles = 2;
};

class Log {
 public:
  Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // The logger of one category, created on first use.
  spdlog::logger& Category(std::string_view name);

  void Info(std::string_view category, std::string_view text) { Category(category).info(text); }
  void Warn(std::string_view category, std::string_view text) { Category(category).warn(text); }
  void Error(std::string_view category, std::string_view text) { Category(category).error(text); }

  template <typename... Args>
  void Info(std::string_view category, fmt::format_string<Args...> format, Args&&... args) {
    Category(category).info(format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  void Warn(std::string_view category, fmt::format_string<Args...> format, Args&&... args) {
    Category(category).warn(format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  void Error(std::string_view category, fmt::format_string<Args...> format, Args&&... args) {
    Category(category).error(format, std::forward<Args>(args)...);
  }

  // Level of every category, present and future (info unless changed).
  void SetLevel(spdlog::level::level_enum level);
  // The console sink can be silenced (benchmarks, noisy tests); captures still see every line.
  void SetConsoleLevel(spdlog::level::level_enum level);

  void AddSink(const spdlog::sink_ptr& sink) { fanout_->add_sink(sink); }
  void RemoveSink(const spdlog::sink_ptr& sink) { fanout_->remove_sink(sink); }

  // Keeps the lines written from now on (up to `maxLines`, the latest) so that a file opened later
  // still starts with them: what happens before the file's folder is known to be ours gets there too.
  void HoldEarlyLines(std::size_t maxLines = 256);
  // Lets the held lines go without writing them anywhere.
  void DropEarlyLines();
  // From now on every line also goes to `file` (appended, flushed line by line, rotated at `limits`),
  // after the held lines. Empty on success; otherwise why the file cannot be written, and nothing
  // changes but that the held lines are let go.
  std::string OpenFile(const std::filesystem::path& file, LogFileLimits limits = {});
  bool HasFile() const { return file_ != nullptr; }

 private:
  std::shared_ptr<spdlog::sinks::dist_sink_mt> fanout_;
  spdlog::sink_ptr console_;
  spdlog::sink_ptr file_;
  std::shared_ptr<spdlog::sinks::sink> early_;
  std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>> loggers_;
  spdlog::level::level_enum level_ = spdlog::level::info;
};

// Records every line written to a Log while it lives.
class LogCapture {
 public:
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  // Lines whose text is exactly `text`.
  std::size_t Count(std::string_view text) const;
  // True when some line's text contains `fragment`.
  bool Contains(std::string_view fragment) const;
  void Clear();

 private:
  class Sink;
  Log& log_;
  std::shared_ptr<Sink> sink_;
};

}  // namespace platform
