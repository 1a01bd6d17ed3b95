#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Storage {

// The stored-preferences file, all integers little-endian:
//   "HVPREFS1"                          8 bytes, the format and its version
//   count                               uint32, number of entries
//   count × { key length   uint32, key bytes,
//             value length uint32, value bytes }   keys unique, in strictly increasing byte order
//   CRC-32 of every byte before it      uint32
// and nothing after. Keys and values are byte strings (UTF-8 by convention; never checked, never
// normalised). A file that breaks any of these rules is unreadable as a whole: a half-trusted save
// is worse than an empty one that the caller knows about.
class PrefsFileFormat {
 public:
  using Entries = std::map<std::string, std::string, std::less<>>;

  static constexpr std::string_view Magic = "HVPREFS1";
  // Far above any real save; keeps a hostile or broken file from exhausting memory.
  static constexpr size_t MaxFileBytes = 64u * 1024 * 1024;

  static std::vector<uint8_t> Encode(const Entries& entries);
  // The entries, or nothing with the reason in `error`.
  static std::optional<Entries> Decode(std::span<const uint8_t> bytes, std::string& error);
};

}  // namespace Storage
