#pragma once
#include <string>
#include <string_view>

namespace Game::Helpers {

// Wildcard patterns as regular expressions: "*" matches any run of characters, "?" exactly one,
// and everything else only itself.
class WildcardHelper {
 public:
  // "^" + the pattern with every regular-expression metacharacter escaped, "?" turned into "." and
  // "*" into ".*", + "$" (an ECMAScript expression).
  static std::string WildCardToRegular(std::string_view value);
  // The whole of `source` matches `pattern`.
  static bool WildcardMatch(std::string_view source, std::string_view pattern);
};

}  // namespace Game::Helpers
