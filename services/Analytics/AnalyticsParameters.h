#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Game::Analytics {

// An enumeration value in a parameter table, kept apart from plain integers so that a back end
// can tell them apart; the sinks write its number.
struct AnalyticsEnumValue {
  int32_t Value = 0;

  template <typename E>
    requires std::is_enum_v<E>
  static AnalyticsEnumValue Of(E value) {
    return {static_cast<int32_t>(value)};
  }
  bool operator==(const AnalyticsEnumValue&) const = default;
};

using AnalyticsValue = std::variant<int32_t, float, bool, std::string, AnalyticsEnumValue>;

// The parameters of one event, or a table of user properties: keys in insertion order. An event
// without parameters passes no table at all (a null pointer), never an empty one.
class AnalyticsParameters {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsParameters() = default;
  AnalyticsParameters(std::initializer_list<Entry> entries) : _entries(entries) {}

  // Sets `key`: a new key goes last, a known one keeps its place and takes the new value.
  void Set(std::string_view key, AnalyticsValue value) {
    for (auto& entry : _entries) {
      if (entry.first == key) {
        entry.second = std::move(value);
        return;
      }
    }
    _entries.emplace_back(std::string(key), std::move(value));
  }
  // Null when the key is absent.
  const AnalyticsValue* Find(std::string_view key) const {
    for (const auto& entry : _entries)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }

  std::size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }
  bool operator==(const AnalyticsParameters&) const = default;

 private:
  std::vector<Entry> _entries;
};

}  // namespace Game::Analytics
