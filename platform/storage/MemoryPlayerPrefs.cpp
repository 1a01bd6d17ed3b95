/*
 * Edits go to one map and Save copies it whole into a second, so what was set can be compared with
 * what was saved. A Save told to fail leaves the earlier copy and the count as they were.
 */
#include "platform/storage/MemoryPlayerPrefs.h"

namespace Storage {

bool MemoryPlayerPrefs::Has(std::string_view key) const { return _values.find(key) != _values.end(); }

std::string MemoryPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = _values.find(key);
  return it != _values.end() ? it->second : std::string(defaultValue);
}

void MemoryPlayerPrefs::SetString(std::string_view key, std::string_view value) {
  _values.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPlayerPrefs::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
}

// The keys come out sorted, because the map is ordered.
std::vector<std::string> MemoryPlayerPrefs::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_values.size());
  for (const auto& [key, value] : _values) keys.push_back(key);
  return keys;
}

bool MemoryPlayerPrefs::Save() {
  if (_saveFails) return false;
  _saved = _values;
  ++_saveCount;
  return true;
}

}  // namespace Storage
