#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Game::Configuration::Detail {

// The positions of the names of an insertion-ordered list, found by the names' hashes (the list's
// comparer gives them; the caller compares the names). A few names are scanned without hashing;
// past that an open-addressing table keeps each lookup to the names sharing its slot, so filling a
// list of n names costs about n steps, not n^2. Each slot keeps 32 bits of the name's mixed hash
// beside its position, so a lookup reads a name only when those bits match.
class NameIndex {
 public:
  static constexpr size_t None = static_cast<size_t>(-1);

  // Whether lookups need the name's hash (a short list is scanned).
  bool Hashed() const { return !_slots.empty(); }
  // The first of the list's `count` positions for which `same(position)` holds, or None. `hash`,
  // the name's hash, is read only when Hashed().
  template <typename Same>
  size_t Find(size_t count, size_t hash, Same same) const {
    if (!Hashed()) {
      for (size_t i = 0; i < count; ++i)
        if (same(i)) return i;
      return None;
    }
    const uint32_t tag = Tag(hash);
    const size_t mask = _slots.size() - 1;
    for (size_t slot = tag & mask;; slot = (slot + 1) & mask) {
      const uint64_t entry = _slots[slot];
      if (entry == 0) return None;
      const size_t position = static_cast<uint32_t>(entry) - 1;
      if (static_cast<uint32_t>(entry >> 32) == tag && same(position)) return position;
    }
  }
  // Asks for the first slot of a name of this hash to be fetched into the caches.
  void Prefetch(size_t hash) const {
    if (Hashed()) __builtin_prefetch(&_slots[Tag(hash) & (_slots.size() - 1)]);
  }
  // A name joined the end of the list, which now holds `count`; `hashAt(i)` is the hash of name i.
  template <typename HashAt>
  void Append(size_t count, HashAt hashAt) {
    if (Hashed()) {
      if (count * 2 > _slots.size()) Resize(count);
      Place(Tag(hashAt(count - 1)), count - 1);
    } else if (count > ScannedNames) {
      Build(count, count, hashAt);
    }
  }
  // Room for `capacity` names in a list now holding `count`, so that the table does not grow
  // until then.
  template <typename HashAt>
  void Reserve(size_t capacity, size_t count, HashAt hashAt) {
    if (capacity <= ScannedNames || capacity * 2 <= _slots.size()) return;
    if (Hashed()) Resize(capacity);
    else Build(capacity, count, hashAt);
  }
  // The name at `position` left the list, which now holds `count`; the later ones moved up by one.
  void Erase(size_t position, size_t count);
  void Clear() { _slots.clear(); }

 private:
  static constexpr size_t ScannedNames = 8;
  // 32 bits of the hash mixed with a seed drawn once per run (so that names crafted to share a
  // slot in one run do not in the next); they also pick the name's first slot.
  static uint32_t Tag(size_t hash);
  void Place(uint32_t tag, size_t position);
  // A table at most half full for `count` names, holding the names it held.
  void Resize(size_t count);
  // The first table, for `capacity` names, holding the list's first `count`.
  template <typename HashAt>
  void Build(size_t capacity, size_t count, HashAt hashAt) {
    Resize(capacity);
    for (size_t i = 0; i < count; ++i) Place(Tag(hashAt(i)), i);
  }

  // (tag << 32) | (position + 1) of a name, 0 for a free slot; a power of two in size; empty while
  // the list is short.
  std::vector<uint64_t> _slots;
};

}  // namespace Game::Configuration::Detail
