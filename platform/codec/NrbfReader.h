#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codec/NrbfFormatError.h"
#include "platform/codec/NrbfValue.h"

namespace Codec::Nrbf {

// Bounds for untrusted streams. Save tables are a few KiB; these are far above any real one.
struct ReadLimits {
  size_t MaxInputBytes = 16u << 20;
  size_t MaxRecords = 1'000'000;
  // Class members and array elements together, over the whole stream.
  size_t MaxValues = 1u << 20;
  size_t MaxMembersPerClass = 10'000;
  // Nested inline records while reading, and objects below the root when walking the graph.
  int MaxDepth = 64;
  // Bytes of text placed in the tree: names once per class record (its objects share them), strings
  // at every copy.
  size_t MaxTextBytes = 64u << 20;
};

// Reads one stream up to its MessageEnd (anything after it, such as the stored form's zero padding, is
// ignored) and returns the root that the header names: an ObjectPtr or an ArrayPtr, never null.
// Builds plain data only: class names are kept as text and never acted on. References are resolved once
// the whole stream is read (forward references are fine); an object referenced from several places comes
// back as one shared object, and the objects of one class record share one ClassLayout. Throws
// FormatError for truncated, malformed or hostile input, for references to objects the stream does not
// hold, for a string root, for cycles, and for anything beyond `limits`.
Value Read(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace Codec::Nrbf
