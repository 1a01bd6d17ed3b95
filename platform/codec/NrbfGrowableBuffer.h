#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Codec::Nrbf {

// The growable memory buffer a save table is serialised into. The stored form keeps the whole buffer,
// zero bytes after the stream included, so its growth must match the one .NET's memory stream has:
// empty at first, 256 bytes at the first write, doubled whenever a write does not fit, and exactly
// what is needed when a single write needs more than double.
class GrowableBuffer {
 public:
  // One write call: its size decides the growth, so callers split or join writes as the stream's writer does.
  void Write(std::span<const uint8_t> bytes);
  void WriteByte(uint8_t byte);

  const std::vector<uint8_t>& Bytes() const { return _bytes; }
  size_t Capacity() const { return _capacity; }
  // The written bytes followed by zeros up to the capacity.
  std::vector<uint8_t> Padded() const;

 private:
  void Reserve(size_t needed);

  std::vector<uint8_t> _bytes;
  size_t _capacity = 0;
};

}  // namespace Codec::Nrbf
