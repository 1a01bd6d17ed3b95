/*
 * Carries each log line to the registered sinks, on the thread that wrote it. The capturing sink
 * stores lines under its own mutex, apart from the one that guards the sink list; the console sink
 * passes them to spdlog.
 */
#include "platform/core/Log.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Engine {

void CapturingLogSink::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(_mutex);
  _entries.push_back({level, std::string(text)});
}

// Returns a copy, so the caller can walk it while other threads go on writing.
std::vector<LogEntry> CapturingLogSink::Entries() const {
  std::lock_guard lock(_mutex);
  return _entries;
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(_mutex);
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const LogEntry& e) { return e.Level == level && e.Text == text; });
}

int CapturingLogSink::Count(std::string_view text) const {
  std::lock_guard lock(_mutex);
  return static_cast<int>(
      std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.Text == text; }));
}

void CapturingLogSink::Clear() {
  std::lock_guard lock(_mutex);
  _entries.clear();
}

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
  switch (level) {
    // The line goes in as an argument, not as the format, so braces in it are printed as they are.
    case LogLevel::Info: spdlog::info("{}", text); break;
    case LogLevel::Warning: spdlog::warn("{}", text); break;
    case LogLevel::Error: spdlog::error("{}", text); break;
  }
}

void Log::Write(LogLevel level, std::string_view text) {
  // The sinks are called outside the lock, so one may itself log or change the sink list without
  // locking `_mutex` twice. The copied pointers keep a sink removed meanwhile alive, and it still
  // gets this line.
  std::vector<std::shared_ptr<ILogSink>> sinks;
  {
    std::lock_guard lock(_mutex);
    sinks = _sinks;
  }
  for (auto& s : sinks) s->Write(level, text);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
  std::lock_guard lock(_mutex);
  _sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
  std::lock_guard lock(_mutex);
  _sinks.erase(std::remove(_sinks.begin(), _sinks.end(), sink), _sinks.end());
}

namespace {
class NullLogImpl final : public ILog {
 public:
  void Write(LogLevel, std::string_view) override {}
};
}  // namespace

ILog& NullLog() {
  static NullLogImpl log;
  return log;
}

}  // namespace Engine
