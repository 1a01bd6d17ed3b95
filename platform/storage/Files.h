#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class ILog;
}

namespace Storage {

// File access under one base folder (the game's persistent data folder). Every operation takes a
// name relative to the base, with "/" between folders, and refuses one that could leave it: an
// absolute path, a ".." part, an empty part, a NUL, or a path that symbolic links lead outside.
// Refusals and failures are logged as warnings with the name and give false or nothing.
class Files {
 public:
  // A file read whole is capped at this size unless the call says otherwise.
  static constexpr size_t DefaultMaxReadBytes = 256u * 1024 * 1024;

  // `log` must outlive this object. The base folder is made when missing.
  Files(std::filesystem::path persistentFolder, Engine::ILog& log);

  const std::filesystem::path& PersistentFolder() const { return _base; }
  // The application's private files folder as the platform reports it (its canonical path). On
  // the desktop it is the persistent folder itself.
  const std::filesystem::path& PrivateFilesFolder() const { return _base; }
  // The full path of `relative` under the base, or nothing when the name is refused (logged).
  // An empty name is the base folder itself.
  std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

  bool Exists(std::string_view relative) const;
  bool IsFolder(std::string_view relative) const;
  // Makes the folder and any missing parents; true when it exists afterwards.
  bool CreateFolder(std::string_view relative);
  // Deletes one file (or empty folder); true when nothing is left under the name.
  bool Delete(std::string_view relative);
  // Deletes a folder and everything in it (links inside are removed, never followed); true when
  // nothing is left under the name. The base folder itself is refused.
  bool DeleteRecursive(std::string_view relative);

  std::optional<std::vector<uint8_t>> ReadBytes(std::string_view relative, size_t maxBytes = DefaultMaxReadBytes) const;
  std::optional<std::string> ReadText(std::string_view relative, size_t maxBytes = DefaultMaxReadBytes) const;
  // Replaces the file atomically (AtomicFile); its folder must exist.
  bool WriteBytes(std::string_view relative, std::span<const uint8_t> bytes);
  bool WriteText(std::string_view relative, std::string_view text);
  // Adds whole lines (each ending in '\n') at the end of the file, making it when missing; its
  // folder must exist. Each line goes in whole or not at all; see LineFile for what it does with a
  // pipe or a torn last line in the way.
  bool AppendLines(std::string_view relative, std::span<const uint8_t> lines);

 private:
  std::optional<std::filesystem::path> ResolveQuietly(std::string_view relative, std::string& why) const;

  std::filesystem::path _base;
  Engine::ILog& _log;
};

}  // namespace Storage
