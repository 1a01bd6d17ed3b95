#include "platform/storage/FilePlayerPrefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PrefsFileFormat.h"

namespace Storage {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::optional<PrefsFileFormat::Entries> ReadEntries(const fs::path& file, std::string& error) {
  auto bytes = AtomicFile::Read(file, PrefsFileFormat::MaxFileBytes, error);
  if (!bytes) return std::nullopt;
  return PrefsFileFormat::Decode(*bytes, error);
}

}  // namespace

fs::path FilePlayerPrefs::ChooseFolder(const fs::path& defaultFolder) {
  const char* overridden = std::getenv(FolderVariable);
  if (overridden && *overridden) return fs::path(overridden);
  return defaultFolder;
}

FilePlayerPrefs::FilePlayerPrefs(fs::path folder, Engine::ILog& log) : _path(std::move(folder) / FileName), _log(log) {
  std::error_code ec;
  fs::create_directories(_path.parent_path(), ec);
  if (ec) _log.WarningF("Cannot create the preferences folder {0}: {1}", _path.parent_path().string(), ec.message());
  Lock();
  _file = ResolveLink();
  _backup = _file;
  _backup += BackupSuffix;
  // What another copy of the game left there may be its save in progress.
  if (!_readOnly) {
    AtomicFile::RemoveLeftovers(_file);
    AtomicFile::RemoveLeftovers(_backup);
  }
  Load();
}

FilePlayerPrefs::~FilePlayerPrefs() {
  if (_lockFd >= 0) ::close(_lockFd);
}

void FilePlayerPrefs::Lock() {
  const fs::path lockPath = _path.parent_path() / LockFileName;
  _lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  int error = _lockFd < 0 ? errno : 0;
  if (_lockFd >= 0) {
    int locked;
    while ((locked = ::flock(_lockFd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked == 0) return;
    error = errno;
    ::close(_lockFd);
    _lockFd = -1;
  }
  if (error == EWOULDBLOCK) {
    _readOnly = true;
    _log.WarningF("The stored preferences in {0} are in use by another copy of the game; this one plays without saving",
                  _path.parent_path().string());
    return;
  }
  // Most likely a folder the game cannot write to, where saving fails anyway and says why.
  _log.WarningF("Cannot lock the preferences folder with {0}: {1}; saving without the lock", lockPath.string(),
                std::strerror(error));
}

fs::path FilePlayerPrefs::ResolveLink() const {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(_path, ec))) return _path;
  // Saved through to a regular file only. A link to nothing, a device or a folder is unreadable
  // like any other such file, and the link itself goes aside.
  fs::path target = fs::canonical(_path, ec);
  if (ec || !fs::is_regular_file(fs::status(target, ec)) || ec) return _path;
  _log.InfoF("The stored preferences {0} are a link: they are read and saved at {1}", _path.string(), target.string());
  return target;
}

void FilePlayerPrefs::Load() {
  // No file is a first run, or one deleted on purpose: a last good copy alone is not brought back.
  if (!Exists(_file)) return;
  std::string error;
  if (auto entries = ReadEntries(_file, error)) {
    _values = std::move(*entries);
    return;
  }

  std::string backupError;
  std::optional<PrefsFileFormat::Entries> backup;
  const bool hasBackup = Exists(_backup);
  if (hasBackup) backup = ReadEntries(_backup, backupError);
  const std::string start = backup ? "loading their last good copy " + _backup.string() : "starting with none";

  if (_readOnly) {
    _log.WarningF("The stored preferences {0} are unreadable ({1}); {2}. The file stays as it is for the copy of the "
                  "game that owns the folder",
                  _file.string(), error, start);
  } else if (std::string why; auto aside = KeepAside(_file, why)) {
    _log.WarningF("The stored preferences {0} are unreadable ({1}); {2}. The file is kept as {3}", _file.string(),
                  error, start, aside->string());
  } else {
    _mustNotOverwrite = true;
    _log.ErrorF("The stored preferences {0} are unreadable ({1}) and cannot be moved aside ({2}); {3}, and they will "
                "not be saved over",
                _file.string(), error, why, start);
  }
  if (backup) {
    _values = std::move(*backup);
    return;
  }
  if (!hasBackup) return;
  // Out of the way too: the next saves would keep a good copy over it.
  if (_readOnly) {
    _log.WarningF("The last good copy {0} of the stored preferences is unreadable too ({1})", _backup.string(),
                  backupError);
  } else if (std::string why; auto aside = KeepAside(_backup, why)) {
    _log.WarningF("The last good copy {0} of the stored preferences is unreadable too ({1}); it is kept as {2}",
                  _backup.string(), backupError, aside->string());
  } else {
    _keepsNoBackup = true;
    _log.ErrorF("The last good copy {0} of the stored preferences is unreadable too ({1}) and cannot be moved aside "
                "({2}); no new copy is kept over it",
                _backup.string(), backupError, why);
  }
}

std::optional<fs::path> FilePlayerPrefs::KeepAside(const fs::path& file, std::string& error) {
  return AtomicFile::SetAside(file, UnreadableInfix, error);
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
  // Said once, when the folder was found taken.
  if (_readOnly) return false;
  if (_mustNotOverwrite) {
    _log.ErrorF("The stored preferences are not saved: {0} is unreadable and still in the way", _file.string());
    return false;
  }
  std::string error;
  // The file in place becomes the last good copy before the new one is renamed over it, so a whole
  // good file is there at every moment, twice over once the first save is done.
  if (!_keepsNoBackup && !AtomicFile::KeepCopy(_file, _backup, error)) {
    _log.WarningF("Cannot keep the last good copy of the stored preferences as {0}: {1}", _backup.string(), error);
    error.clear();
  }
  if (!AtomicFile::Write(_file, PrefsFileFormat::Encode(_values), error)) {
    _log.WarningF("Cannot save the stored preferences to {0}: {1}", _file.string(), error);
    return false;
  }
  _dirty = false;
  return true;
}

}  // namespace Storage
