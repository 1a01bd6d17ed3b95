#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {
class ILog;
}

namespace Storage {

// Values tuned from outside the build: integers by key, read once from a JSON object of
// {"key": integer}. A missing or broken file gives every caller its default (a broken one says
// so once in the log); a key whose value is not a 32-bit integer is left out.
class RemoteConfig {
 public:
  RemoteConfig() = default;
  // `source` names the file in the log line.
  static RemoteConfig FromText(std::string_view text, std::string_view source, Engine::ILog& log);

  int32_t GetInt(const std::string& key, int32_t defaultValue) const;
  bool Has(const std::string& key) const { return _values.count(key) != 0; }

 private:
  std::unordered_map<std::string, int32_t> _values;
};

}  // namespace Storage
