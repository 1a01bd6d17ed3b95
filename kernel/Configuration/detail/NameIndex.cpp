/*
 * Maintains the open-addressing table behind the header's lookups, storing only tags and list
 * positions, never names. Growing and erasing both rebuild the table from the stored tags, so
 * neither needs the names hashed again.
 */
#include "kernel/Configuration/detail/NameIndex.h"

#include <random>
#include <stdexcept>

namespace Game::Configuration::Detail {

uint32_t NameIndex::Tag(size_t hash) {
  static const uint64_t seed = (static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
  uint64_t h = (static_cast<uint64_t>(hash) ^ seed) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  return static_cast<uint32_t>(h >> 32);
}

void NameIndex::Place(uint32_t tag, size_t position) {
  // The mask works only for a power-of-two size, and the probe ends only if a slot is free, which
  // Resize's half-full limit ensures.
  const size_t mask = _slots.size() - 1;
  size_t slot = tag & mask;
  while (_slots[slot] != 0) slot = (slot + 1) & mask;
  _slots[slot] = (static_cast<uint64_t>(tag) << 32) | static_cast<uint32_t>(position + 1);
}

void NameIndex::Resize(size_t count) {
  // Positions are stored in 32 bits; the INI reader's bounds stay far below.
  if (count >= UINT32_MAX / 4) throw std::length_error("NameIndex: too many names");
  // The smallest table has 32 slots; 17 names need 34, so it doubles to 64.
  size_t size = 4 * ScannedNames;
  while (size < 2 * count) size *= 2;
  std::vector<uint64_t> old(size, 0);
  old.swap(_slots);
  for (uint64_t entry : old)
    if (entry != 0) Place(static_cast<uint32_t>(entry >> 32), static_cast<uint32_t>(entry) - 1);
}

void NameIndex::Erase(size_t position, size_t count) {
  if (!Hashed()) return;
  if (count <= ScannedNames) {
    // Lookups go back to scanning, and this also drops a table made early by Reserve.
    Clear();
    return;
  }
  // Emptying one slot in place would break the probe runs passing through it, so the rest are
  // placed anew. Erasing position 3 drops its entry and turns position 5 into 4.
  std::vector<uint64_t> old(_slots.size(), 0);
  old.swap(_slots);
  for (uint64_t entry : old) {
    if (entry == 0) continue;
    const size_t at = static_cast<uint32_t>(entry) - 1;
    if (at == position) continue;
    Place(static_cast<uint32_t>(entry >> 32), at > position ? at - 1 : at);
  }
}

}  // namespace Game::Configuration::Detail
