#include "platform/storage/FilePlayerPrefs.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PrefsFileFormat.h"

namespace Storage {

namespace fs = std::filesystem;

fs::path FilePlayerPrefs::ChooseFolder(const fs::path& defaultFolder) {
  const char* overridden = std::getenv(FolderVariable);
  if (overridden && *overridden) return fs::path(overridden);
  return defaultFolder;
}

FilePlayerPrefs::FilePlayerPrefs(fs::path folder, Engine::ILog& log) : _path(std::move(folder) / FileName), _log(log) {
  std::error_code ec;
  fs::create_directories(_path.parent_path(), ec);
  if (ec) _log.WarningF("Cannot create the preferences folder {0}: {1}", _path.parent_path().string(), ec.message());
  AtomicFile::RemoveLeftovers(_path);
  Load();
}

void FilePlayerPrefs::Load() {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(_path, ec))) return;
  std::string error;
  auto bytes = AtomicFile::Read(_path, PrefsFileFormat::MaxFileBytes, error);
  std::optional<PrefsFileFormat::Entries> entries;
  if (bytes) entries = PrefsFileFormat::Decode(*bytes, error);
  if (entries) {
    _values = std::move(*entries);
    return;
  }
  _mustNotOverwrite = !KeepAside(error);
}

bool FilePlayerPrefs::KeepAside(const std::string& reason) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    fs::path backup = _path;
    backup += UnreadableInfix + std::to_string(n);
    if (fs::exists(fs::symlink_status(backup, ec))) continue;
    fs::rename(_path, backup, ec);
    if (!ec) {
      _log.WarningF("The stored preferences {0} are unreadable ({1}); starting with none. The file is kept as {2}",
                    _path.string(), reason, backup.string());
      return true;
    }
    break;
  }
  _log.ErrorF("The stored preferences {0} are unreadable ({1}) and cannot be moved aside ({2}); starting with none, "
              "and they will not be saved over",
              _path.string(), reason, ec ? ec.message() : std::string("no free backup name"));
  return false;
}

bool FilePlayerPrefs::Has(std::string_view key) const { return _values.find(key) != _values.end(); }

std::string FilePlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = _values.find(key);
  return it != _values.end() ? it->second : std::string(defaultValue);
}

void FilePlayerPrefs::SetString(std::string_view key, std::string_view value) {
  auto it = _values.find(key);
  if (it != _values.end()) {
    if (it->second == value) return;
    it->second.assign(value);
  } else {
    _values.emplace(std::string(key), std::string(value));
  }
  _dirty = true;
}

void FilePlayerPrefs::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it == _values.end()) return;
  _values.erase(it);
  _dirty = true;
}

std::vector<std::string> FilePlayerPrefs::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_values.size());
  for (const auto& [key, value] : _values) keys.push_back(key);
  return keys;
}

bool FilePlayerPrefs::Save() {
  if (!_dirty) return true;
  if (_mustNotOverwrite) {
    _log.ErrorF("The stored preferences are not saved: {0} is unreadable and still in the way", _path.string());
    return false;
  }
  std::string error;
  if (!AtomicFile::Write(_path, PrefsFileFormat::Encode(_values), error)) {
    _log.WarningF("Cannot save the stored preferences to {0}: {1}", _path.string(), error);
    return false;
  }
  _dirty = false;
  return true;
}

}  // namespace Storage
