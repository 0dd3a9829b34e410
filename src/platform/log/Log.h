#pragma once
// The engine log: spdlog loggers by category ("prefs", "scene", "game", ...) that all write into one
// shared fan-out sink. The console sink prints at info level by default; tests attach a LogCapture to
// read the lines back. Depends on spdlog only. The log belongs to the Engine; nothing here is global.

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>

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

 private:
  std::shared_ptr<spdlog::sinks::dist_sink_mt> fanout_;
  spdlog::sink_ptr console_;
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
