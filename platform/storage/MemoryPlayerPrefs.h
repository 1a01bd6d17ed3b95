#pragma once
#include <map>
#include <string>

#include "platform/storage/IPlayerPrefs.h"

namespace Storage {

// Preferences that live only as long as the object: for tests and headless runs. Save succeeds
// unless told to fail, and counts.
class MemoryPlayerPrefs final : public IPlayerPrefs {
 public:
  bool Has(std::string_view key) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  std::vector<std::string> Keys() const override;
  bool Save() override;

  int SaveCount() const { return _saveCount; }
  // The values as the last successful Save left them.
  const std::map<std::string, std::string, std::less<>>& Saved() const { return _saved; }
  void SetSaveFails(bool fails) { _saveFails = fails; }

 private:
  std::map<std::string, std::string, std::less<>> _values;
  std::map<std::string, std::string, std::less<>> _saved;
  int _saveCount = 0;
  bool _saveFails = false;
};

}  // namespace Storage
