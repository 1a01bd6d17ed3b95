#pragma once
#include <cstdint>
#include <vector>

#include "platform/codec/NrbfGrowableBuffer.h"
#include "platform/codec/NrbfValue.h"

namespace Codec::Nrbf {

// Writes the graph under `root` (a non-null object or array) as one stream, laid out as .NET's
// BinaryFormatter lays it out: header (root id 1), objects from a first-in first-out queue in the order
// they are first referenced, each library just before the first record that names it, ClassWithId for a
// class already written with the same members, arrays always as their own records, null runs in arrays,
// MessageEnd.
// Sharing: an object or array held in several places is written once and referenced by its id. Strings
// are written where first met and every later equal string refers back to it (equal text, not identity:
// .NET readers accept this and it keeps our output deterministic). Inline objects are written in place
// wherever they occur.
// Throws std::invalid_argument for a tree that would not make a valid stream: a value of another type
// than its member or array declares, invalid UTF-8, a class member without a library name, ...
void Write(const Value& root, GrowableBuffer& buffer);

// The bare stream.
std::vector<uint8_t> Write(const Value& root);
// The stream as the stored form keeps it: the whole growable buffer, zero bytes after MessageEnd included.
std::vector<uint8_t> WritePadded(const Value& root);

}  // namespace Codec::Nrbf
