#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Storage {

// The stored preferences: string values under opaque Unicode keys (UTF-8 bytes compared as they
// are, never normalised, never used as paths), kept across runs. Changes live in memory until Save.
// Main thread only.
class IPlayerPrefs {
 public:
  virtual ~IPlayerPrefs() = default;

  virtual bool Has(std::string_view key) const = 0;
  // The value under `key`, or `defaultValue` when there is none.
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // Nothing when the key is absent.
  virtual void DeleteKey(std::string_view key) = 0;
  // Every key, in byte order.
  virtual std::vector<std::string> Keys() const = 0;
  // Makes the changes durable; false (and the stored copy left as it was) when that failed.
  virtual bool Save() = 0;
  // True when Save never writes, because another copy of the game owns the stored copy.
  virtual bool IsReadOnly() const { return false; }
};

}  // namespace Storage
