/*
 * Picks the next capacity and zero-fills the storage up to it.
 */
#include "platform/codec/NrbfGrowableBuffer.h"

#include <algorithm>

namespace Codec::Nrbf {

void GrowableBuffer::Grow(size_t more) {
  const size_t needed = _size + more;
  // With 100 of 256 bytes used, 600 more gives 700, not 512.
  _capacity = std::max({needed, static_cast<size_t>(256), _capacity * 2});
  _storage.resize(_capacity, 0);
}

}  // namespace Codec::Nrbf
