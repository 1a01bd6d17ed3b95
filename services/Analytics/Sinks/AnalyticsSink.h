#pragma once
#include <string>
#include <string_view>

namespace Engine {
class ILog;
}
namespace Storage {
class Files;
}

namespace Game::Analytics {

// A JSON-lines file in the user's data folder, standing in for one outside analytics service:
// lines are kept in memory and appended to the file on Flush, when the buffer grows past
// MaxBufferedBytes, and when the sink goes, each whole or not at all (Storage::LineFile: a pipe or
// anything else in the file's place is set aside, never waited on). A write that fails is logged
// once and the sink drops every line after it for the rest of the run, so a full or read-only disk
// costs the game nothing.
class AnalyticsSink {
 public:
  static constexpr size_t MaxBufferedBytes = 256u * 1024;

  // `files` may be null (no data folder): every line is then dropped. Both must outlive the sink.
  AnalyticsSink(Storage::Files* files, std::string fileName, Engine::ILog& log);
  ~AnalyticsSink();
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;

  // One JSON object without its line end.
  void Write(std::string_view line);
  void Flush();
  const std::string& FileName() const { return _fileName; }

 private:
  Storage::Files* _files;
  std::string _fileName;
  Engine::ILog& _log;
  std::string _buffer;
  bool _broken = false;
};

}  // namespace Game::Analytics
