#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/PromoServiceManager/GameDefinition.h"

namespace Game::Managers::PromoServiceManager {

// Reading the promotion feed and its configuration; no picture is touched here.
class PromoFeed {
 public:
  // At most this many games are taken from a feed; the rest are left out.
  static constexpr size_t MaxEntries = 256;

  // The text after "key=" on the first line whose part before its first "=" is exactly `key`, up
  // to the line's second "="; nothing when no line has it.
  static std::optional<std::string> FindValue(const std::vector<std::string>& lines, std::string_view key);
  // The lines of a text, without their line ends ("\n" or "\r\n").
  static std::vector<std::string> SplitLines(std::string_view text);

  struct Document {
    // The root's date, when it has one.
    std::optional<std::string> Date;
    std::vector<GameDefinition> Entries;
    // Complete entries dropped beyond MaxEntries.
    size_t EntriesLeftOut = 0;
  };
  struct Selection {
    std::string Portal;
    std::string Language;
    // Empty: the configuration has none, which is fine as long as the feed lists nothing.
    std::optional<std::string> GameName;
  };
  // Parses `xml` and picks the games of the portal and language. Nothing, with `error` saying why,
  // for a document that is not well-formed, has no "promo" root, or lists games while the
  // configuration names no game. An entry lacking a name, a picture or an http(s) link is skipped,
  // and so is this game itself (its name compared lower-cased and trimmed).
  static std::optional<Document> Parse(std::string_view xml, const Selection& selection, std::string& error);

  // The cache file's name: the lower-case MD5 of name, link and picture address joined.
  static std::string CacheKey(const GameDefinition& entry);
  // Whether an address may be opened by a link button: http or https, and nothing else.
  static bool IsWebAddress(std::string_view url);
};

}  // namespace Game::Managers::PromoServiceManager
