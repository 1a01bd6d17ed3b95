/*
 * Gathers lines in memory and appends them to a file in batches; Write fills the buffer and Flush
 * empties it.
 */
#include "services/Analytics/Sinks/AnalyticsSink.h"

#include <span>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace Game::Analytics {

AnalyticsSink::AnalyticsSink(Storage::Files* files, std::string fileName, Engine::ILog& log)
    : _files(files), _fileName(std::move(fileName)), _log(log) {}

AnalyticsSink::~AnalyticsSink() { Flush(); }

void AnalyticsSink::Write(std::string_view line) {
  if (!_files || _broken) return;
  _buffer.append(line);
  _buffer.push_back('\n');
  // Checked after appending, so the buffer can pass the limit by part of a line.
  if (_buffer.size() >= MaxBufferedBytes) Flush();
}

void AnalyticsSink::Flush() {
  if (_buffer.empty() || !_files || _broken) return;
  // For "a/b" the folder "a" is created first; a name without a slash skips that step.
  const auto slash = _fileName.rfind('/');
  const bool written =
      (slash == std::string::npos || _files->CreateFolder(std::string_view(_fileName).substr(0, slash))) &&
      _files->AppendLines(_fileName, std::span(reinterpret_cast<const uint8_t*>(_buffer.data()), _buffer.size()));
  if (!written) {
    _broken = true;
    _log.ErrorF("Analytics file {0} cannot be written; its events are dropped for this run", _fileName);
  }
  _buffer.clear();
}

}  // namespace Game::Analytics
