#pragma once
#include <cstddef>
#include <cstdint>

namespace Bundle {

// Bounds a bundle must stay within to be opened. Downloaded bundles are hostile input: every size,
// count and nesting depth read from one is checked against these before it is trusted.
struct BundleLimits {
  uint64_t MaxFileBytes = uint64_t{1} << 30;      // the whole bundle file
  uint64_t MaxEntryBytes = uint64_t{256} << 20;   // one entry, uncompressed
  uint64_t MaxManifestBytes = uint64_t{8} << 20;  // the manifest, uncompressed
  uint64_t MaxEntries = 65536;                    // entries in the archive
  size_t MaxPathLength = 512;                     // bytes of one entry path
  int MaxJsonDepth = 256;                         // nesting of any JSON entry
  size_t MaxSprites = 65536;                      // sprite records of one atlas
};

}  // namespace Bundle
