#include "platform/codec/NrbfGrowableBuffer.h"

#include <algorithm>

namespace Codec::Nrbf {

void GrowableBuffer::Reserve(size_t needed) {
  if (needed <= _capacity) return;
  _capacity = std::max({needed, static_cast<size_t>(256), _capacity * 2});
  _bytes.reserve(_capacity);
}

void GrowableBuffer::Write(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  Reserve(_bytes.size() + bytes.size());
  _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

void GrowableBuffer::WriteByte(uint8_t byte) {
  Reserve(_bytes.size() + 1);
  _bytes.push_back(byte);
}

std::vector<uint8_t> GrowableBuffer::Padded() const {
  std::vector<uint8_t> padded = _bytes;
  padded.resize(_capacity, 0);
  return padded;
}

}  // namespace Codec::Nrbf
