#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Game::Managers::PathService::detail {

// A priority queue of (cost, node) for a least-cost fill whose steps cost at most `maxStep`: every
// queued cost lies between the cost last taken out and that plus `maxStep`, so a ring of buckets,
// one per cost, holds them apart, and a bit per bucket finds the next filled one. Each entry is
// touched once in and once out. The ring is empty again whenever a fill has run to its end, so it
// is never cleared; it grows only when a search needs dearer steps than any before it.
//
// Whatever it is given, it stays inside its memory: a cost outside the window of the cost last
// taken out and `maxStep` above it is queued at the nearer end of the window (only a broken graph
// sends one), and the pool grows when a fill pushes more than was reserved.
class BucketQueue {
 public:
  // Rings beyond this many buckets (a waypoint with some six objects on it) are not worth their
  // memory; the caller uses another queue.
  static constexpr size_t MaxBuckets = size_t{1} << 16;

  void Reserve(size_t entries) { _pool.resize(entries); }
  static bool Fits(int64_t maxStep) { return maxStep >= 0 && maxStep + 1 <= static_cast<int64_t>(MaxBuckets); }

  // A fill whose steps cost at most `maxStep` (std::invalid_argument unless Fits(maxStep)): queues `start` at cost 0,
  // then takes entries out in cost order and hands each to visit(cost, node, push), where
  // push(cost, node) queues another, at a cost from the one taken out to that plus `maxStep`.
  // Runs until the queue is empty, or until a `visit` that answers bool answers true; the entries
  // left are then dropped. The ring's state lives in locals meanwhile, so that what `visit` writes
  // cannot be mistaken for it.
  template <typename Visit>
  void Run(int maxStep, int start, Visit&& visit) {
    if (!Fits(maxStep)) throw std::invalid_argument("BucketQueue: a step cost beyond the ring");
    const size_t need = std::bit_ceil(std::max<size_t>(static_cast<size_t>(maxStep) + 1, 64));
    if (need > _heads.size()) {
      _heads.assign(need, None);
      _filled.assign(need / 64, 0);
    }
    Entry* pool = _pool.data();
    int* const heads = _heads.data();
    uint64_t* const filled = _filled.data();
    const size_t words = _filled.size();
    const uint32_t mask = static_cast<uint32_t>(_heads.size() - 1);
    size_t capacity = _pool.size();
    size_t size = 0;
    uint32_t current = 0;
    int queued = 0;

    auto push = [&](int cost, int node) {
      // Negative costs read as the dearest of all: a fill's sums are held inside int's positive half.
      const uint64_t low = current;
      const uint64_t high = low + static_cast<uint64_t>(maxStep);
      // Ring positions count modulo 2^32, as `current` does.
      const uint32_t held = static_cast<uint32_t>(std::min(std::max<uint64_t>(static_cast<uint32_t>(cost), low), high));
      if (size == capacity) {
        _pool.resize(capacity == 0 ? 64 : capacity * 2);
        pool = _pool.data();
        capacity = _pool.size();
      }
      const uint32_t bucket = held & mask;
      pool[size] = {static_cast<int>(held), node, heads[bucket]};
      heads[bucket] = static_cast<int>(size++);
      filled[bucket >> 6] |= uint64_t{1} << (bucket & 63);
      ++queued;
    };
    push(0, start);
    while (queued > 0) {
      uint32_t bucket = current & mask;
      if (heads[bucket] == None) {
        // The first filled bucket after this one, round the ring.
        size_t word = bucket >> 6;
        uint64_t bits = filled[word] & (~uint64_t{0} << (bucket & 63));
        while (bits == 0) {
          word = word + 1 == words ? 0 : word + 1;
          bits = filled[word];
        }
        const uint32_t next = static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
        current += (next - bucket) & mask;
        bucket = next;
      }
      const int at = heads[bucket];
      heads[bucket] = pool[at].Next;
      if (heads[bucket] == None) filled[bucket >> 6] &= ~(uint64_t{1} << (bucket & 63));
      --queued;
      if constexpr (std::is_void_v<decltype(visit(0, 0, push))>) {
        visit(pool[at].Cost, pool[at].Node, push);
      } else if (visit(pool[at].Cost, pool[at].Node, push)) {
        // Stopped early: the buckets still holding entries are emptied, as the next fill expects.
        for (size_t i = 0; i < size; ++i) {
          const uint32_t left = static_cast<uint32_t>(pool[i].Cost) & mask;
          heads[left] = None;
          filled[left >> 6] &= ~(uint64_t{1} << (left & 63));
        }
        return;
      }
    }
    // Every bucket is empty again, as the next fill expects.
  }

 private:
  static constexpr int None = -1;
  struct Entry {
    int Cost;
    int Node;
    int Next;
  };

  std::vector<Entry> _pool;
  std::vector<int> _heads;  // per bucket, the last entry pushed into it
  std::vector<uint64_t> _filled;  // bit b: bucket b holds entries
};

}  // namespace Game::Managers::PathService::detail
