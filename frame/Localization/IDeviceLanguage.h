#pragma once
#include <string>

namespace Game::Localization {

// The language the device is set to, as an ISO 639 code with an optional region ("it", "en_US",
// "pt-BR"); empty when unknown.
class IDeviceLanguage {
 public:
  virtual ~IDeviceLanguage() = default;
  virtual std::string LanguageCode() const = 0;
};

}  // namespace Game::Localization
