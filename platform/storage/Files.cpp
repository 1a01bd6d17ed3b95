/*
 * Gives the rest of the program file access by relative names that are confined to one base
 * folder. The constructor fixes the base in canonical form, and each operation first turns its
 * name into a full path through Resolve, which logs the reason for a refusal. Only then does it
 * touch the disk: through std::filesystem for queries, folders and deletion, AtomicFile for whole
 * reads and writes, and LineFile for appending. Failures come back as false or nothing.
 */
#include "platform/storage/Files.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/LineFile.h"

namespace Storage {

namespace fs = std::filesystem;

namespace {

// Whether `path` is `base` or lies below it, part by part.
bool IsWithin(const fs::path& path, const fs::path& base) {
  // Comparing parts rather than text keeps a sibling out: with base /data/game, the path
  // /data/game2 shares the prefix but differs in its second name.
  auto p = path.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++p) {
    if (b->empty()) continue;  // a trailing separator of the base
    if (p == path.end() || *p != *b) return false;
  }
  return true;
}

}  // namespace

Files::Files(fs::path persistentFolder, Engine::ILog& log) : _log(log) {
  std::error_code ec;
  fs::create_directories(persistentFolder, ec);
  if (ec) _log.WarningF("Cannot create the persistent folder {0}: {1}", persistentFolder.string(), ec.message());
  // Links in the base itself are fine; only what lies below it is checked against it.
  fs::path canonical = fs::weakly_canonical(fs::absolute(persistentFolder, ec), ec);
  // The base must be canonical because ResolveQuietly compares it with paths whose links are
  // resolved; a link left in it would make good names look outside. When resolving fails, the
  // absolute path tidied as text stands in.
  _base = ec ? fs::absolute(persistentFolder).lexically_normal() : canonical;
}

std::optional<fs::path> Files::ResolveQuietly(std::string_view relative, std::string& why) const {
  // System calls read a path only up to its first NUL, so the rest of the name would be silently
  // dropped.
  if (relative.find('\0') != std::string_view::npos) {
    why = "it holds a NUL";
    return std::nullopt;
  }
  fs::path path = _base;
  size_t start = 0;
  while (start < relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    // Tested before the general empty-part check so that "/a" gets its own reason; "a//b" falls
    // through to the next one.
    if (start == 0 && part.empty()) {
      why = "it is absolute";
      return std::nullopt;
    }
    if (part.empty() || part == "." || part == "..") {
      why = "it has an empty, \".\" or \"..\" part";
      return std::nullopt;
    }
    path /= fs::path(std::string(part));
    start = end + 1;
    // The loop would end here without seeing the empty part after a final "/": for "a/", end is 1
    // and the size 2. Without a final "/", end equals the size and this never matches.
    if (end + 1 == relative.size()) {
      why = "it ends with \"/\"";
      return std::nullopt;
    }
  }
  // A link below the base could point anywhere: follow what exists and check where it lands.
  std::error_code ec;
  fs::path real = fs::weakly_canonical(path, ec);
  if (ec || !IsWithin(real, _base)) {
    why = "it leads outside the folder";
    return std::nullopt;
  }
  // Returned with links unfollowed, so that Delete on a link removes the link and not its target.
  return path;
}

std::optional<fs::path> Files::Resolve(std::string_view relative) const {
  std::string why;
  auto path = ResolveQuietly(relative, why);
  if (!path) _log.WarningF("Refused the file name \"{0}\": {1}", std::string(relative), why);
  return path;
}

bool Files::Exists(std::string_view relative) const {
  auto path = Resolve(relative);
  std::error_code ec;
  return path && fs::exists(*path, ec);
}

bool Files::IsFolder(std::string_view relative) const {
  auto path = Resolve(relative);
  std::error_code ec;
  return path && fs::is_directory(*path, ec);
}

bool Files::CreateFolder(std::string_view relative) {
  auto path = Resolve(relative);
  if (!path) return false;
  std::error_code ec;
  fs::create_directories(*path, ec);
  // Judged by what is there now, since create_directories also returns false for a folder that
  // already existed.
  if (fs::is_directory(*path)) return true;
  _log.WarningF("Cannot create the folder {0}: {1}", path->string(), ec ? ec.message() : "a file is in the way");
  return false;
}

bool Files::Delete(std::string_view relative) {
  auto path = Resolve(relative);
  if (!path) return false;
  std::error_code ec;
  fs::remove(*path, ec);
  // A missing file sets no error, so deleting it counts as success.
  if (!ec) return true;
  _log.WarningF("Cannot delete {0}: {1}", path->string(), ec.message());
  return false;
}

bool Files::DeleteRecursive(std::string_view relative) {
  // Resolve accepts an empty name as the base, so it has to be stopped here.
  if (relative.empty()) {
    _log.Warning("Refused to delete the persistent folder itself");
    return false;
  }
  auto path = Resolve(relative);
  if (!path) return false;
  std::error_code ec;
  fs::remove_all(*path, ec);
  if (!ec) return true;
  _log.WarningF("Cannot delete {0}: {1}", path->string(), ec.message());
  return false;
}

std::optional<std::vector<uint8_t>> Files::ReadBytes(std::string_view relative, size_t maxBytes) const {
  auto path = Resolve(relative);
  if (!path) return std::nullopt;
  std::string error;
  auto bytes = AtomicFile::Read(*path, maxBytes, error);
  if (!bytes) _log.WarningF("Cannot read {0}: {1}", path->string(), error);
  return bytes;
}

std::optional<std::string> Files::ReadText(std::string_view relative, size_t maxBytes) const {
  auto bytes = ReadBytes(relative, maxBytes);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteBytes(std::string_view relative, std::span<const uint8_t> bytes) {
  // AtomicFile puts its temporary file beside the target, which for the base would be outside it.
  if (relative.empty()) {
    _log.Warning("Refused to write over the persistent folder itself");
    return false;
  }
  auto path = Resolve(relative);
  if (!path) return false;
  std::string error;
  if (AtomicFile::Write(*path, bytes, error)) return true;
  _log.WarningF("Cannot write {0}: {1}", path->string(), error);
  return false;
}

bool Files::WriteText(std::string_view relative, std::string_view text) {
  return WriteBytes(relative, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Files::AppendLines(std::string_view relative, std::span<const uint8_t> lines) {
  if (relative.empty()) {
    _log.Warning("Refused to write over the persistent folder itself");
    return false;
  }
  auto path = Resolve(relative);
  // A refused name stops before LineFile, which logs its own failures, so no warning is added
  // here.
  return path && LineFile::Append(*path, lines, _log);
}

}  // namespace Storage
