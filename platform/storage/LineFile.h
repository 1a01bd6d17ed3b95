#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace Engine {
class ILog;
}

namespace Storage {

// A file of text lines that only grows at its end, such as an event log, kept whole line by line:
// a line is in the file entire or not at all, whatever the disk does.
class LineFile {
 public:
  // What stands in the way of the file (a pipe, a device, a folder, a link to anything but a
  // regular file) is renamed to "<file>" + SetAsideInfix + n.
  static constexpr std::string_view SetAsideInfix = ".unusable-";
  // A last line longer than this is not a torn line of ours: the file is set aside instead.
  static constexpr size_t MaxTornLineBytes = 1024u * 1024;

  // Adds `lines` (whole lines, each ending in '\n') at the end of `path`, making the file when
  // missing; its folder must exist. Never waits on a pipe or a device: whatever is there that is
  // not a regular file (nor a link to one) is set aside with a warning and the lines go to a fresh
  // file. A file that ends in a torn line (a write cut short by a full disk or a killed process)
  // is first cut back to its last whole line, with a warning. When the disk takes only part of
  // `lines`, the file is cut back to the last line that went in whole. False, with a warning,
  // when not every line was added.
  static bool Append(const std::filesystem::path& path, std::span<const uint8_t> lines, Engine::ILog& log);
};

}  // namespace Storage
