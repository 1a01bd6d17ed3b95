#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  void Write(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > _capacity - _size) Grow(bytes.size());
    std::memcpy(_storage.data() + _size, bytes.data(), bytes.size());
    _size += bytes.size();
  }
  void WriteByte(uint8_t byte) {
    if (_size == _capacity) Grow(1);
    _storage[_size++] = byte;
  }

  // The bytes written so far.
  std::span<const uint8_t> Bytes() const { return {_storage.data(), _size}; }
  size_t Size() const { return _size; }
  size_t Capacity() const { return _capacity; }
  // The written bytes followed by zeros up to the capacity: the whole buffer as stored.
  std::span<const uint8_t> PaddedBytes() const { return {_storage.data(), _capacity}; }
  std::vector<uint8_t> Padded() const { return _storage; }

 private:
  void Grow(size_t more);

  // Always exactly the capacity long; the bytes past _size stay zero.
  std::vector<uint8_t> _storage;
  size_t _size = 0;
  size_t _capacity = 0;
};

}  // namespace Codec::Nrbf
