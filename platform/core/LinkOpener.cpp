/*
 * Decides whether a link may go to the system's browser: the scheme is matched first, then each
 * character, and only a link that passes both reaches OpenWebLink.
 */
#include "platform/core/LinkOpener.h"

#include <cctype>

#include "platform/core/Log.h"

namespace Engine {

namespace {

// Only `text` is lowered, so `prefix` has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool LinkOpener::IsWebLink(std::string_view link) {
  size_t rest = 0;
  if (StartsWithNoCase(link, "https://")) rest = 8;
  else if (StartsWithNoCase(link, "http://")) rest = 7;
  else return false;
  if (link.size() == rest) return false;
  for (char c : link) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool LinkOpener::Open(std::string_view link) {
  if (!IsWebLink(link)) {
    _log.Warning("Link opener: \"" + std::string(link) + "\" is not an http or https link; it is not opened");
    return false;
  }
  return OpenWebLink(std::string(link));
}

}  // namespace Engine
