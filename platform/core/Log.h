#pragma once
#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

// One line of the log as tests read it back.
struct LogEntry {
  LogLevel Level = LogLevel::Info;
  std::string Text;
};

// The log façade every layer and the game write through. Sinks receive every line.
class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Keeps every line so tests can assert the exact texts the game writes.
class CapturingLogSink final : public ILogSink {
 public:
  void Write(LogLevel level, std::string_view text) override;
  std::vector<LogEntry> Entries() const;
  bool Contains(LogLevel level, std::string_view text) const;
  // Number of lines whose text equals `text` exactly.
  int Count(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex _mutex;
  std::vector<LogEntry> _entries;
};

// Writes to the console through spdlog.
class ConsoleLogSink final : public ILogSink {
 public:
  void Write(LogLevel level, std::string_view text) override;
};

class ILog {
 public:
  virtual ~ILog() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }

  template <typename... Args>
  void InfoF(fmt::format_string<Args...> f, Args&&... args) { Info(fmt::format(f, std::forward<Args>(args)...)); }
  template <typename... Args>
  void WarningF(fmt::format_string<Args...> f, Args&&... args) { Warning(fmt::format(f, std::forward<Args>(args)...)); }
  template <typename... Args>
  void ErrorF(fmt::format_string<Args...> f, Args&&... args) { Error(fmt::format(f, std::forward<Args>(args)...)); }
};

// Fans each line out to its sinks. The engine owns one; everything else receives it by reference.
class Log final : public ILog {
 public:
  void Write(LogLevel level, std::string_view text) override;
  void AddSink(std::shared_ptr<ILogSink> sink);
  void RemoveSink(const std::shared_ptr<ILogSink>& sink);

 private:
  std::mutex _mutex;
  std::vector<std::shared_ptr<ILogSink>> _sinks;
};

// A log that drops everything, for code built outside an engine (unit tests of small types).
ILog& NullLog();

}  // namespace Engine
