/*
 * Holds the keys and values of one section in insertion order and finds them by name. _values owns
 * the entries and _index maps names to positions in it, so every insertion or removal updates
 * both, the list first. Single changes go through Find and then Append or an overwrite, while
 * SetAll takes the batch of lines that IniFile has parsed. The comparer is held by pointer and
 * must outlive the section.
 */
#include "kernel/Configuration/IniSection.h"

#include "kernel/Configuration/IniFile.h"

#include <cstddef>
#include <stdexcept>

namespace Game::Configuration {

IniSection::IniSection() : _comparer(&IniFile::DefaultComparer) {}

IniSection::IniSection(const IStringComparer& comparer) : _comparer(&comparer) {}

IniSection::IniSection(const std::vector<Entry>& values) : IniSection(values, IniFile::DefaultComparer) {}

IniSection::IniSection(const std::vector<Entry>& values, const IStringComparer& comparer) : _comparer(&comparer) {
  // Goes through Add, so two keys equal under the comparer throw std::invalid_argument.
  for (const auto& [key, value] : values) Add(key, value);
}

IniSection::IniSection(const IniSection& values, const IStringComparer& comparer) : IniSection(values._values, comparer) {}

size_t IniSection::Find(std::string_view key) const {
  return Find(key, _index.Hashed() ? _comparer->GetHashCode(key) : 0);
}

size_t IniSection::Find(std::string_view key, size_t hash) const {
  const size_t at =
      _index.Find(_values.size(), hash, [&](size_t i) { return _comparer->Equals(_values[i].first, key); });
  // A missing key gives the list's size, which callers test for before using the position.
  return at == Detail::NameIndex::None ? _values.size() : at;
}

void IniSection::Append(std::string_view key, IniValue value) {
  _values.emplace_back(std::string(key), std::move(value));
  _index.Append(_values.size(), [this](size_t i) { return _comparer->GetHashCode(_values[i].first); });
}

void IniSection::SetAll(std::span<const std::pair<std::string_view, std::string_view>> values) {
  std::vector<size_t> hashes(values.size());
  // All hashes are worked out up front because the loop below needs those of later keys for
  // prefetching.
  for (size_t i = 0; i < values.size(); ++i) hashes[i] = _comparer->GetHashCode(values[i].first);
  // A key's slot is fetched from memory a few keys ahead of its turn: a large section's table
  // is larger than the caches, and the wait for each slot would otherwise come one at a time.
  constexpr size_t Ahead = 8;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i + Ahead < values.size()) _index.Prefetch(hashes[i + Ahead]);
    const std::string_view key = values[i].first;
    IniValue value(std::string(values[i].second));
    const size_t at = Find(key, hashes[i]);
    if (at != _values.size()) {
      // A repeated key takes the last value but keeps its first spelling and place: a=1, b=2, A=3
      // becomes a=3, b=2 when case is ignored.
      _values[at].second = std::move(value);
      continue;
    }
    _values.emplace_back(std::string(key), std::move(value));
    const size_t last = _values.size() - 1;
    // The new key's hash is already known; an older key is hashed again only if the index asks for
    // it.
    _index.Append(_values.size(), [&](size_t j) { return j == last ? hashes[i] : _comparer->GetHashCode(_values[j].first); });
  }
}

void IniSection::Reserve(size_t count) {
  // The count is the total number of keys to make room for, not the number to add.
  _values.reserve(count);
  _index.Reserve(count, _values.size(), [this](size_t i) { return _comparer->GetHashCode(_values[i].first); });
}

const IniValue& IniSection::operator[](std::string_view key) const {
  const size_t at = Find(key);
  // A missing key yields the shared default and inserts nothing, unlike the file's own operator[].
  return at == _values.size() ? IniValue::Default : _values[at].second;
}

void IniSection::Set(std::string_view key, IniValue value) {
  const size_t at = Find(key);
  if (at == _values.size())
    Append(key, std::move(value));
  else
    _values[at].second = std::move(value);
}

void IniSection::Add(std::string_view key, IniValue value) {
  if (Find(key) != _values.size()) throw std::invalid_argument("IniSection: key already present: " + std::string(key));
  Append(key, std::move(value));
}

bool IniSection::ContainsKey(std::string_view key) const { return Find(key) != _values.size(); }

bool IniSection::TryGetValue(std::string_view key, IniValue& value) const {
  const size_t at = Find(key);
  if (at == _values.size()) {
    // The output is overwritten on failure too, so a caller's preset fallback does not survive a
    // missing key.
    value = IniValue::Default;
    return false;
  }
  value = _values[at].second;
  return true;
}

bool IniSection::Remove(std::string_view key) {
  const size_t at = Find(key);
  if (at == _values.size()) return false;
  _values.erase(_values.begin() + static_cast<std::ptrdiff_t>(at));
  // Called after the erase, with the old position and the new size, so that the index can follow
  // the entries that moved down.
  _index.Erase(at, _values.size());
  return true;
}

std::vector<std::string> IniSection::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_values.size());
  for (const auto& entry : _values) keys.push_back(entry.first);
  return keys;
}

std::vector<IniValue> IniSection::Values() const {
  std::vector<IniValue> values;
  values.reserve(_values.size());
  for (const auto& entry : _values) values.push_back(entry.second);
  return values;
}

}  // namespace Game::Configuration
