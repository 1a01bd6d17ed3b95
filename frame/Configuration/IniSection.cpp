/*
 * Holds the keys of one section in the order they were added, matched by linear search with the
 * section's comparer. Set overwrites or appends, Add refuses a key already present, and reading a
 * missing key gives IniValue::Default. Entries sit directly in a vector, so a reference got from a
 * read can dangle once a key is added or removed.
 */
#include "frame/Configuration/IniSection.h"

#include "frame/Configuration/IniFile.h"

#include <algorithm>
#include <stdexcept>

namespace Game::Configuration {

IniSection::IniSection() : _comparer(&IniFile::DefaultComparer) {}

IniSection::IniSection(const IStringComparer& comparer) : _comparer(&comparer) {}

IniSection::IniSection(const std::vector<Entry>& values) : IniSection(values, IniFile::DefaultComparer) {}

// Goes through Add, so two keys that the comparer holds equal make the constructor throw
// std::invalid_argument.
IniSection::IniSection(const std::vector<Entry>& values, const IStringComparer& comparer) : _comparer(&comparer) {
  for (const auto& [key, value] : values) Add(key, value);
}

// Takes the entries but not the source's comparer: keys that were distinct there may be equal
// here, and then this throws.
IniSection::IniSection(const IniSection& values, const IStringComparer& comparer) : IniSection(values._values, comparer) {}

std::vector<IniSection::Entry>::iterator IniSection::Find(std::string_view key) {
  return std::find_if(_values.begin(), _values.end(), [&](const Entry& e) { return _comparer->Equals(e.first, key); });
}

std::vector<IniSection::Entry>::const_iterator IniSection::Find(std::string_view key) const {
  return std::find_if(_values.begin(), _values.end(), [&](const Entry& e) { return _comparer->Equals(e.first, key); });
}

const IniValue& IniSection::operator[](std::string_view key) const {
  auto it = Find(key);
  return it == _values.end() ? IniValue::Default : it->second;
}

void IniSection::Set(std::string_view key, IniValue value) {
  auto it = Find(key);
  if (it == _values.end())
    _values.emplace_back(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

void IniSection::Add(std::string_view key, IniValue value) {
  if (Find(key) != _values.end()) throw std::invalid_argument("IniSection: key already present: " + std::string(key));
  _values.emplace_back(std::string(key), std::move(value));
}

bool IniSection::ContainsKey(std::string_view key) const { return Find(key) != _values.end(); }

bool IniSection::TryGetValue(std::string_view key, IniValue& value) const {
  auto it = Find(key);
  if (it == _values.end()) {
    // The output is written on failure too, so whatever the caller had in it is lost.
    value = IniValue::Default;
    return false;
  }
  value = it->second;
  return true;
}

bool IniSection::Remove(std::string_view key) {
  auto it = Find(key);
  if (it == _values.end()) return false;
  _values.erase(it);
  return true;
}

std::vector<std::string> IniSection::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_values.size());
  for (const auto& entry : _values) keys.push_back(entry.first);
  return keys;
}

// Returns copies in the same order as Keys, so the same index in both lists belongs to one entry.
std::vector<IniValue> IniSection::Values() const {
  std::vector<IniValue> values;
  values.reserve(_values.size());
  for (const auto& entry : _values) values.push_back(entry.second);
  return values;
}

}  // namespace Game::Configuration
