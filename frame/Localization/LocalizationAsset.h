#pragma once
#include <string>
#include <vector>

namespace Game::Localization {

// One language's authored table: the i-th value is the text of the i-th key.
struct LocalizationAsset {
  std::string Id;  // "en", "de", "ru", ...
  std::vector<std::string> Keys;
  std::vector<std::string> Values;
};

}  // namespace Game::Localization
