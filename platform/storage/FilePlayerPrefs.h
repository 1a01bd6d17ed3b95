#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/storage/IPlayerPrefs.h"

namespace Engine {
class ILog;
}

namespace Storage {

// The stored preferences of a real run: one file (PrefsFileFormat) in the user's data folder,
// read whole when made and replaced whole by Save through AtomicFile, so a crash at any moment
// leaves the previous save or the new one. Each save first keeps the file it replaces as
// "<file>.bak", the last good copy. A file that cannot be read is never overwritten: it is renamed
// aside as "<file>.unreadable-<n>", a warning says so, and the preferences start from the last good
// copy, or empty without one.
//
// One copy of the game at a time owns the folder: it holds an advisory lock on "prefs.lock" in it
// while this object lives. A second copy on the same folder reads the preferences but never writes
// or moves a file there (IsReadOnly). A file that is a link to a regular file is read and saved
// where the link points; the link stays.
class FilePlayerPrefs final : public IPlayerPrefs {
 public:
  static constexpr const char* FileName = "prefs.bin";
  static constexpr const char* LockFileName = "prefs.lock";
  // Points tests and side-by-side installs at a folder of their own.
  static constexpr const char* FolderVariable = "HEARTHVALE_PREFS_DIR";
  static constexpr const char* UnreadableInfix = ".unreadable-";
  static constexpr const char* BackupSuffix = ".bak";

  // The folder to keep the preferences in: $HEARTHVALE_PREFS_DIR when it is set and not empty,
  // else `defaultFolder` (the game passes SDL's preference path).
  static std::filesystem::path ChooseFolder(const std::filesystem::path& defaultFolder);

  // Loads `folder`/prefs.bin, making the folder when it is missing. `log` must outlive this object.
  FilePlayerPrefs(std::filesystem::path folder, Engine::ILog& log);
  ~FilePlayerPrefs() override;
  FilePlayerPrefs(const FilePlayerPrefs&) = delete;
  FilePlayerPrefs& operator=(const FilePlayerPrefs&) = delete;

  const std::filesystem::path& FilePath() const { return _path; }
  // True when another copy of the game held the folder when this one opened it: Save then never
  // writes (it gives false), for the whole life of this object, since what this copy read may be
  // older than what the other one saves meanwhile.
  bool IsReadOnly() const override { return _readOnly; }

  bool Has(std::string_view key) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  std::vector<std::string> Keys() const override;
  // Writes only when something changed since the last successful save. A failure is logged as a
  // warning; the changes stay in memory for the next try.
  bool Save() override;

 private:
  void Lock();
  // Where the file's bytes live: the target of a link to a regular file, else the file's own path.
  std::filesystem::path ResolveLink() const;
  void Load();
  // Moves an unreadable file out of the way of the next saves; where it went, or nothing (and why in
  // `error`) when it had to stay.
  static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string& error);

  std::filesystem::path _path;    // prefs.bin in the folder
  std::filesystem::path _file;    // what is read and replaced: _path, or where a link there points
  std::filesystem::path _backup;  // the last good copy, beside _file
  Engine::ILog& _log;
  std::map<std::string, std::string, std::less<>> _values;
  int _lockFd = -1;
  bool _readOnly = false;
  bool _dirty = false;
  // The unreadable file could not be moved: saving over it would lose it.
  bool _mustNotOverwrite = false;
  // Likewise an unreadable last good copy: no copy is kept over it.
  bool _keepsNoBackup = false;
};

}  // namespace Storage
