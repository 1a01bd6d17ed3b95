#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/bundle/EntryType.h"

namespace Bundle {

// Bounds a bundle must stay within to be opened. Downloaded bundles are hostile input: every size,
// count and nesting depth read from one is checked against these before it is trusted.
struct BundleLimits {
  uint64_t MaxFileBytes = uint64_t{1} << 30;       // the whole bundle file
  uint64_t MaxEntryBytes = uint64_t{64} << 20;     // one entry of any type (pictures, sounds), uncompressed
  uint64_t MaxDataEntryBytes = uint64_t{4} << 20;  // one scene, record or atlas, uncompressed
  uint64_t MaxManifestBytes = uint64_t{8} << 20;   // the manifest, uncompressed
  // How many times its compressed size an entry may inflate to once it inflates past RatioFreeBytes.
  // Deflate packs a run of one byte a thousand to one and our content ten to one at most, so a
  // small download can never stand for a great deal of memory and work.
  uint64_t MaxCompressionRatio = 100;
  uint64_t RatioFreeBytes = uint64_t{1} << 20;
  uint64_t MaxEntries = 65536;                     // entries in the archive
  size_t MaxPathLength = 512;                      // bytes of one entry path
  int MaxJsonDepth = 256;                          // nesting of any JSON entry, as Engine::SceneData::MaxDepth
  size_t MaxSprites = 65536;                       // sprite records of one atlas

  // The uncompressed bound of one entry of that type.
  constexpr uint64_t MaxEntryBytesOf(EntryType type) const {
    const bool data = type == EntryType::Scene || type == EntryType::Record || type == EntryType::Atlas;
    return data ? std::min(MaxDataEntryBytes, MaxEntryBytes) : MaxEntryBytes;
  }
};

}  // namespace Bundle
