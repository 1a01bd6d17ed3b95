#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Storage {

// Whole-file reads and crash-safe whole-file writes.
class AtomicFile {
 public:
  // Temporary files of a write are named "<file name>" + TempInfix + six random characters, beside
  // the file. One left behind by a killed process is safe to delete.
  static constexpr std::string_view TempInfix = ".tmp-";

  // Replaces `path` with `bytes` so that a process killed at any moment, or a failure, leaves
  // either the old file or the new one: writes a temporary file in the same folder, flushes it to
  // the disk, renames it over `path`, then flushes the folder. False with a reason in `error` when
  // it failed; the old file is then untouched and the temporary file removed.
  static bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);
  // Makes `copy` a second name of the file at `path`, replacing what `copy` held atomically (a hard
  // link under a temporary name, renamed over it), so that `copy` is at every moment a whole file,
  // the old or the new one. True and nothing done when there is no file at `path`; false with a
  // reason in `error` when it failed, `copy` then untouched.
  static bool KeepCopy(const std::filesystem::path& path, const std::filesystem::path& copy, std::string& error);
  // The whole file; nothing (with a reason) when it cannot be read, is larger than `maxBytes` or is
  // not a regular file. Never waits: a pipe or a device is refused, not opened for reading.
  static std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path, size_t maxBytes,
                                                  std::string& error);
  // Renames `file` to the first free "<file>" + infix + n (n from 1) beside it, out of the way of
  // what comes next; where it went, or nothing (and why in `error`) when it had to stay.
  static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string_view infix,
                                                       std::string& error);
  // Deletes the temporary files that writes to `path` (and copies kept as `path`) left behind.
  // Returns how many went.
  static int RemoveLeftovers(const std::filesystem::path& path);
};

}  // namespace Storage
