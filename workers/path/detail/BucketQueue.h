#pragma once
#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace Game::Managers::PathService::detail {

// A priority queue of (cost, node) for a least-cost fill whose steps cost at most `maxStep`: every
// queued cost lies between the cost last taken out and that plus `maxStep`, so a ring of buckets,
// one per cost, holds them apart, and a bit per bucket finds the next filled one. Each entry is
// touched once in and once out. The ring is empty again whenever a fill has run to its end, so it
// is never cleared; it grows only when a search needs dearer steps than any before it.
class BucketQueue {
 public:
  // Rings beyond this many buckets are not worth their memory; the caller uses another queue.
  static constexpr size_t MaxBuckets = size_t{1} << 18;

  void Reserve(size_t entries) { _pool.resize(entries); }
  static bool Fits(int maxStep) { return static_cast<size_t>(maxStep) + 1 <= MaxBuckets; }

  // Starts a fill whose steps cost at most `maxStep` (Fits(maxStep) must hold).
  void Start(int maxStep) {
    assert(_queued == 0 && Fits(maxStep));
    const size_t need = std::bit_ceil(std::max<size_t>(static_cast<size_t>(maxStep) + 1, 64));
    if (need > _heads.size()) {
      _heads.assign(need, None);
      _filled.assign(need / 64, 0);
    }
    _mask = static_cast<uint32_t>(_heads.size() - 1);
    _size = 0;
    _current = 0;
  }
  bool Empty() const { return _queued == 0; }

  // `cost` lies between the cost last taken out and that plus the fill's maxStep.
  void Push(int cost, int node) {
    assert(_size < _pool.size());
    const uint32_t bucket = static_cast<uint32_t>(cost) & _mask;
    _pool[_size] = {cost, node, _heads[bucket]};
    _heads[bucket] = static_cast<int>(_size++);
    _filled[bucket >> 6] |= uint64_t{1} << (bucket & 63);
    ++_queued;
  }

  // Takes out an entry of the lowest cost.
  std::pair<int, int> Pop() {
    uint32_t bucket = _current & _mask;
    if (_heads[bucket] == None) {
      const uint32_t next = NextFilled(bucket);
      _current += (next - bucket) & _mask;
      bucket = next;
    }
    const int at = _heads[bucket];
    _heads[bucket] = _pool[at].Next;
    if (_heads[bucket] == None) _filled[bucket >> 6] &= ~(uint64_t{1} << (bucket & 63));
    --_queued;
    return {_pool[at].Cost, _pool[at].Node};
  }

 private:
  static constexpr int None = -1;
  struct Entry {
    int Cost;
    int Node;
    int Next;
  };

  // The first filled bucket after `from`, round the ring.
  uint32_t NextFilled(uint32_t from) const {
    const size_t words = _filled.size();
    size_t word = from >> 6;
    uint64_t bits = _filled[word] & (~uint64_t{0} << (from & 63));
    for (size_t seen = 0; bits == 0 && seen <= words; ++seen) {
      word = (word + 1) % words;
      bits = _filled[word];
    }
    assert(bits != 0);
    return static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
  }

  std::vector<Entry> _pool;
  size_t _size = 0;  // entries of _pool in use
  std::vector<int> _heads;  // per bucket, the last entry pushed into it
  std::vector<uint64_t> _filled;  // bit b: bucket b holds entries
  uint32_t _mask = 0;
  uint32_t _current = 0;  // the cost last taken out
  int _queued = 0;
};

}  // namespace Game::Managers::PathService::detail
