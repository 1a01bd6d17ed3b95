#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace Game::Managers::PathService::detail {

// A priority queue of (cost, node) for a least-cost fill: costs never go below the last one taken
// out, so an entry is filed by the highest bit in which its cost differs from that one, and only the
// lowest non-empty file is ever sorted out again. Entries live in one pool, sized once for the
// most a fill can push (one per link, plus the start), and are chained per file, so a fill
// allocates nothing.
//
// Whatever it is given, it stays inside its memory: a cost below the last taken out is queued at
// that one (a fill's costs never fall, so only a broken graph sends one), and the pool grows when a
// fill pushes more than was reserved.
class RadixQueue {
 public:
  void Reserve(size_t entries) { _pool.resize(entries); }

  // Queues `start` at cost 0, then takes entries out in cost order and hands each to
  // visit(cost, node, push), where push(cost, node) queues another; runs until the queue is empty,
  // or until a `visit` that answers bool answers true (the next run drops what is left).
  template <typename Visit>
  void Run(int start, Visit&& visit) {
    Clear();
    auto push = [this](int cost, int node) { Push(cost, node); };
    Push(0, start);
    while (!Empty()) {
      const auto [cost, node] = Pop();
      if constexpr (std::is_void_v<decltype(visit(cost, node, push))>)
        visit(cost, node, push);
      else if (visit(cost, node, push))
        return;
    }
  }

 private:
  static constexpr int None = -1;
  struct Entry {
    uint32_t Cost;
    int Node;
    int Next;
  };

  void Clear() {
    _size = 0;
    _heads.fill(None);
    _filled = 0;
    _last = 0;
  }
  bool Empty() const { return _filled == 0; }

  void Push(int cost, int node) {
    // Negative costs read as the dearest of all: a fill's sums are held inside int's positive half.
    const uint32_t held = std::max(static_cast<uint32_t>(cost), _last);
    if (_size == _pool.size()) _pool.resize(_pool.empty() ? 64 : _pool.size() * 2);
    _pool[_size] = {held, node, None};
    File(static_cast<int>(_size++));
  }

  // Takes out an entry of the lowest cost; the queue is not empty.
  std::pair<int, int> Pop() {
    if (_heads[0] == None) Refile();
    const int at = _heads[0];
    _heads[0] = _pool[at].Next;
    if (_heads[0] == None) _filled &= ~1ull;
    return {static_cast<int>(_pool[at].Cost), _pool[at].Node};
  }

  // 0 for the cost last taken out, else 1 + the highest bit in which the two differ (1 to 32).
  int FileOf(uint32_t cost) const { return cost == _last ? 0 : 32 - std::countl_zero(cost ^ _last); }

  void File(int at) {
    const int file = FileOf(_pool[at].Cost);
    _pool[at].Next = _heads[file];
    _heads[file] = at;
    _filled |= 1ull << file;
  }

  // File 0 is empty: the lowest cost of the lowest filled file becomes the mark, and that file's
  // entries move down, every one of them to a lower file.
  void Refile() {
    const int file = std::countr_zero(_filled);
    uint32_t lowest = UINT32_MAX;
    for (int at = _heads[file]; at != None; at = _pool[at].Next) lowest = std::min(lowest, _pool[at].Cost);
    _last = lowest;
    int at = _heads[file];
    _heads[file] = None;
    _filled &= ~(1ull << file);
    while (at != None) {
      const int next = _pool[at].Next;
      File(at);
      at = next;
    }
  }

  std::vector<Entry> _pool;
  size_t _size = 0;  // entries of _pool in use
  std::array<int, 33> _heads{};
  uint64_t _filled = 0;  // bit f: file f holds entries
  uint32_t _last = 0;
};

}  // namespace Game::Managers::PathService::detail
