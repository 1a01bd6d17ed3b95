#pragma once
#include <string_view>

namespace Game::Configuration {

// The minimum-version check. For now only its comparison: the check itself needs the HTTP client
// and the routine runner.
class UpdateManager {
 public:
  // -1 when `first` is older than `second`, 1 when newer, 0 when equal or not comparable: equal
  // texts, an empty text, or different counts of dot-separated parts all give 0. Parts are
  // compared as integers (white space around and a sign allowed) in order, the first difference
  // deciding; parts that are not integers are passed over.
  static int CompareVersion(std::string_view first, std::string_view second);
};

}  // namespace Game::Configuration
