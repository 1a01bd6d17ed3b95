#pragma once
#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Game::Helpers {

namespace Detail {

template <typename Key>
concept Hashable = requires(const Key& key) {
  { std::hash<Key>{}(key) } -> std::convertible_to<size_t>;
};

// The lazy sequence DistinctBy returns. Each walk starts afresh from the source.
template <std::ranges::input_range Source, typename KeySelector>
class DistinctByRange {
  using SourceIterator = std::ranges::iterator_t<Source>;
  using Key = std::remove_cvref_t<std::invoke_result_t<KeySelector&, std::ranges::range_reference_t<Source>>>;
  // Keys that hash use a hash set; the others only need ==.
  using Seen = std::conditional_t<Hashable<Key>, std::unordered_set<Key>, std::vector<Key>>;

 public:
  class Iterator {
   public:
    using iterator_concept = std::input_iterator_tag;
    using value_type = std::ranges::range_value_t<Source>;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(DistinctByRange* owner, SourceIterator current) : _owner(owner), _current(std::move(current)) {}

    decltype(auto) operator*() const { return *_current; }
    Iterator& operator++() {
      ++_current;
      _owner->SkipSeen(_current);
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.AtEnd(); }

   private:
    bool AtEnd() const { return _current == std::ranges::end(_owner->_source); }

    DistinctByRange* _owner = nullptr;
    SourceIterator _current{};
  };

  DistinctByRange(Source source, KeySelector keySelector)
      : _source(std::move(source)), _keySelector(std::move(keySelector)) {}

  Iterator begin() {
    _seen.clear();
    SourceIterator first = std::ranges::begin(_source);
    SkipSeen(first);
    return Iterator(this, std::move(first));
  }
  std::default_sentinel_t end() const { return {}; }

 private:
  // Moves `it` to the next element whose key is new, and remembers that key.
  void SkipSeen(SourceIterator& it) {
    for (; it != std::ranges::end(_source); ++it) {
      Key key = std::invoke(_keySelector, *it);
      if constexpr (Hashable<Key>) {
        if (_seen.insert(std::move(key)).second) return;
      } else {
        bool known = false;
        for (const Key& k : _seen) {
          if (k == key) {
            known = true;
            break;
          }
        }
        if (!known) {
          _seen.push_back(std::move(key));
          return;
        }
      }
    }
  }

  Source _source;
  KeySelector _keySelector;
  Seen _seen;
};

}  // namespace Detail

class LinqExtensions {
 public:
  // Lazily yields, in source order, each element whose key has not come up before: the first
  // element with a key wins. Keys compare with ==. The source must outlive the result unless it
  // is passed as a temporary, which the result then owns.
  template <std::ranges::viewable_range Range, typename KeySelector>
  static auto DistinctBy(Range&& source, KeySelector keySelector) {
    return Detail::DistinctByRange<std::views::all_t<Range>, KeySelector>(std::views::all(std::forward<Range>(source)),
                                                                          std::move(keySelector));
  }
};

}  // namespace Game::Helpers
