#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Bundle {

// What an entry of a bundle holds; written into the manifest by name.
enum class EntryType : int32_t {
  Binary = 0,     // raw bytes
  Scene = 1,      // scene data (JSON)
  Record = 2,     // a settings record (JSON)
  Atlas = 3,      // a sprite atlas: tag, pages and sprite records (JSON)
  Texture = 4,    // a PNG picture, e.g. an atlas page
  AudioClip = 5,  // a ".wav" clip
};

// "binary", "scene", "record", "atlas", "texture", "audio".
std::string_view EntryTypeName(EntryType type);
std::optional<EntryType> ParseEntryType(std::string_view name);

}  // namespace Bundle
