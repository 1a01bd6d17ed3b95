#pragma once
#include "kernel/Configuration/IStringComparer.h"
#include "kernel/Configuration/IniValue.h"
#include "kernel/Configuration/detail/NameIndex.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Configuration {

// The values of one INI section by key, in insertion order. Keys match through the section's
// comparer (IniFile::DefaultComparer unless given), which must outlive the section. Lookups go
// through an index by the comparer's hash, so reading n keys costs about n steps, not n^2.
class IniSection {
 public:
  using Entry = std::pair<std::string, IniValue>;
  using const_iterator = std::vector<Entry>::const_iterator;

  IniSection();
  explicit IniSection(const IStringComparer& comparer);
  // Copies of a list of values; a key given twice (under the comparer) throws std::invalid_argument.
  IniSection(const std::vector<Entry>& values);
  IniSection(const std::vector<Entry>& values, const IStringComparer& comparer);
  // A copy of another section's values, matched with `comparer`.
  IniSection(const IniSection& values, const IStringComparer& comparer);

  // The key's value, or IniValue::Default when it is missing; nothing is created.
  const IniValue& operator[](std::string_view key) const;
  // Sets the key's value, replacing any (a replaced key keeps its place and its stored spelling).
  void Set(std::string_view key, IniValue value);
  // Sets each key's value in order, as Set one by one would (the reader's way of filling a section).
  void SetAll(std::span<const std::pair<std::string_view, std::string_view>> values);
  // Adds a new key; a key already present throws std::invalid_argument.
  void Add(std::string_view key, IniValue value);

  bool ContainsKey(std::string_view key) const;
  bool TryGetValue(std::string_view key, IniValue& value) const;
  bool Remove(std::string_view key);
  // Room for `count` keys in all, so that adding them moves nothing.
  void Reserve(size_t count);
  void Clear() {
    _values.clear();
    _index.Clear();
  }
  size_t Count() const { return _values.size(); }
  std::vector<std::string> Keys() const;
  std::vector<IniValue> Values() const;
  const IStringComparer& Comparer() const { return *_comparer; }

  // The underlying (key, value) list itself, in enumeration order.
  const std::vector<Entry>& Entries() const { return _values; }
  const_iterator begin() const { return _values.begin(); }
  const_iterator end() const { return _values.end(); }

 private:
  // The position of the key in _values, or _values.size().
  size_t Find(std::string_view key) const;
  // The same, given the key's hash (read only once the index hashes).
  size_t Find(std::string_view key, size_t hash) const;
  void Append(std::string_view key, IniValue value);

  const IStringComparer* _comparer;
  std::vector<Entry> _values;
  Detail::NameIndex _index;
};

}  // namespace Game::Configuration
