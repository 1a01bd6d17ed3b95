/*
 * Parses a JSON object once into a table of 32-bit integers, which GetInt then searches, falling
 * back on the caller's default. Unusable text gives an empty table and unusable values are left
 * out, with at most one warning per call.
 */
#include "platform/storage/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "platform/core/Log.h"

namespace Storage {

RemoteConfig RemoteConfig::FromText(std::string_view text, std::string_view source, Engine::ILog& log) {
  RemoteConfig config;
  // The false turns parse exceptions off, so a syntax error comes back as a discarded value.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    log.Warning("RemoteConfig: " + std::string(source) + " is not a JSON object of integers; every value keeps its default");
    return config;
  }
  int skipped = 0;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const auto& value = it.value();
    // The range is tested in 64 bits before narrowing, so 2147483648 is skipped, not wrapped. 5.0
    // is a float to the parser and is skipped too.
    if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
        value.get<int64_t>() <= std::numeric_limits<int32_t>::max())
      config._values[it.key()] = static_cast<int32_t>(value.get<int64_t>());
    else
      ++skipped;
  }
  if (skipped > 0)
    log.Warning("RemoteConfig: " + std::string(source) + " has " + std::to_string(skipped) +
                " value(s) that are no 32-bit integer; they keep their defaults");
  return config;
}

int32_t RemoteConfig::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = _values.find(key);
  return it == _values.end() ? defaultValue : it->second;
}

}  // namespace Storage
