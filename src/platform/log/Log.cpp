/*
 * Routes the text of all categories through one fan-out sink and manages what hangs on it: the
 * console, a ring buffer of early lines, a log file and captures. A line first passes its logger's
 * level, then that of each sink, so console silence doesn't affect the file. HoldEarlyLines has to
 * run before OpenFile for early lines to reach the file; OpenFile replays them and then lets the
 * buffer go, on failure too. LogCapture attaches its own sink for its lifetime and answers queries
 * from a copy of the recorded lines.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

Log::Log()
    : fanout_(std::make_shared<spdlog::sinks::dist_sink_mt>()),
      console_(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()) {
  console_->set_pattern("[%H:%M:%S.%e] [%^%l%$] [%n] %v");
  // The console has its own threshold besides the loggers' level, so lowering SetLevel to debug
  // shows nothing more here until SetConsoleLevel is lowered too.
  console_->set_level(spdlog::level::info);
  fanout_->add_sink(console_);
}

spdlog::logger& Log::Category(std::string_view name) {
  auto it = loggers_.find(name);
  if (it == loggers_.end()) {
    auto logger = std::make_shared<spdlog::logger>(std::string(name), fanout_);
    // A logger made after SetLevel starts at the level set then, not at spdlog's default.
    logger->set_level(level_);
    // Every line reaches the file as it is written, so a log read after a crash ends where the game did.
    logger->flush_on(spdlog::level::trace);
    it = loggers_.emplace(std::string(name), std::move(logger)).first;
  }
  // Loggers are not erased while the Log lives, so callers may keep this reference.
  return *it->second;
}

void Log::SetLevel(spdlog::level::level_enum level) {
  level_ = level;
  for (auto& [name, logger] : loggers_) logger->set_level(level);
}

void Log::SetConsoleLevel(spdlog::level::level_enum level) { console_->set_level(level); }

void Log::HoldEarlyLines(std::size_t maxLines) {
  // A second call starts over with an empty buffer instead of leaving two attached.
  DropEarlyLines();
  early_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(maxLines);
  fanout_->add_sink(early_);
}

void Log::DropEarlyLines() {
  if (early_ == nullptr) return;
  fanout_->remove_sink(early_);
  early_.reset();
}

std::string Log::OpenFile(const std::filesystem::path& file, LogFileLimits limits) {
  // Tried by hand first, for a plain reason (spdlog only says that it failed, after retrying).
  std::error_code ignored;
  // A failure here is ignored because the open below then fails as well and gives the reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    DropEarlyLines();
    return std::strerror(errno);
  }
  ::close(fd);
  std::shared_ptr<spdlog::sinks::sink> sink;
  try {
    // Built before the old file is detached, so a failure leaves the current file in use.
    sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), limits.maxBytes, limits.olderFiles);
  } catch (const spdlog::spdlog_ex& e) {
    DropEarlyLines();
    return e.what();
  }
  sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] [%n] %v");
  if (early_ != nullptr) {
    // Taken off the fan-out first, so no line lands both in the held ones and the file.
    fanout_->remove_sink(early_);
    auto& held = static_cast<spdlog::sinks::ringbuffer_sink_mt&>(*early_);
    // The held entries are raw messages, so the file's pattern formats them with their original
    // times.
    for (const auto& line : held.last_raw()) sink->log(line);
    early_.reset();
  }
  if (file_ != nullptr) fanout_->remove_sink(file_);
  file_ = sink;
  fanout_->add_sink(file_);
  file_->flush();
  return {};
}

class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<LogLine> Snapshot() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 protected:
  // Called with the base sink's mutex_ held, the same one Snapshot and Clear take. The message
  // only views its text, so name and payload are copied.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    lines_.push_back(LogLine{msg.level, std::string(msg.logger_name.begin(), msg.logger_name.end()),
                             std::string(msg.payload.begin(), msg.payload.end())});
  }
  void flush_() override {}

 private:
  std::vector<LogLine> lines_;
};

// Keeps a reference to the Log and detaches in the destructor, so the Log must outlive the
// capture.
LogCapture::LogCapture(Log& log) : log_(log), sink_(std::make_shared<Sink>()) { log_.AddSink(sink_); }
LogCapture::~LogCapture() { log_.RemoveSink(sink_); }

std::vector<LogLine> LogCapture::Lines() const { return sink_->Snapshot(); }

std::size_t LogCapture::Count(std::string_view text) const {
  auto lines = sink_->Snapshot();
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
  auto lines = sink_->Snapshot();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

void LogCapture::Clear() { sink_->Clear(); }

}  // namespace platform
