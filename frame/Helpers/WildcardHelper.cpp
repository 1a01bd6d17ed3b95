/*
 * Matches text against a wildcard pattern by translating the pattern into a regular expression,
 * which is compiled anew on each match.
 */
#include "frame/Helpers/WildcardHelper.h"

#include <regex>

namespace Game::Helpers {

namespace {
constexpr std::string_view Metacharacters = "\\^$.|?*+()[]{}";
}  // namespace

std::string WildcardHelper::WildCardToRegular(std::string_view value) {
  std::string regular = "^";
  for (char c : value) {
    if (c == '?')
      regular += ".";
    else if (c == '*')
      regular += ".*";
    else {
      // Escaping keeps literals literal: "a.b*" becomes "^a\.b.*$", so "a.bc" matches and "axbc"
      // does not.
      if (Metacharacters.find(c) != std::string_view::npos) regular += '\\';
      regular += c;
    }
  }
  return regular + "$";
}

bool WildcardHelper::WildcardMatch(std::string_view source, std::string_view pattern) {
  const std::regex expression(WildCardToRegular(pattern));
  // A search is enough for a whole match because the expression carries both anchors.
  return std::regex_search(source.begin(), source.end(), expression);
}

}  // namespace Game::Helpers
