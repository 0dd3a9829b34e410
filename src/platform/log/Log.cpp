#include "platform/log/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace platform {

Log::Log()
    : fanout_(std::make_shared<spdlog::sinks::dist_sink_mt>()),
      console_(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()) {
  console_->set_pattern("[%H:%M:%S.%e] [%^%l%$] [%n] %v");
  console_->set_level(spdlog::level::info);
  fanout_->add_sink(console_);
}

spdlog::logger& Log::Category(std::string_view name) {
  auto it = loggers_.find(name);
  if (it == loggers_.end()) {
    auto logger = std::make_shared<spdlog::logger>(std::string(name), fanout_);
    logger->set_level(level_);
    it = loggers_.emplace(std::string(name), std::move(logger)).first;
  }
  return *it->second;
}

void Log::SetLevel(spdlog::level::level_enum level) {
  level_ = level;
  for (auto& [name, logger] : loggers_) logger->set_level(level);
}

void Log::SetConsoleLevel(spdlog::level::level_enum level) { console_->set_level(level); }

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
  void sink_it_(const spdlog::details::log_msg& msg) override {
    lines_.push_back(LogLine{msg.level, std::string(msg.logger_name.begin(), msg.logger_name.end()),
                             std::string(msg.payload.begin(), msg.payload.end())});
  }
  void flush_() override {}

 private:
  std::vector<LogLine> lines_;
};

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
