#pragma once
#include <string>

#include "frame/Localization/IDeviceLanguage.h"

namespace Game::Localization {

// A device language given once: what tests and headless runs use, and what a platform reading the
// system's preferred language at start hands over.
class FixedDeviceLanguage final : public IDeviceLanguage {
 public:
  explicit FixedDeviceLanguage(std::string code = {}) : _code(std::move(code)) {}
  std::string LanguageCode() const override { return _code; }
  void Set(std::string code) { _code = std::move(code); }

 private:
  std::string _code;
};

}  // namespace Game::Localization
