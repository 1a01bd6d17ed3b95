/*
 * Picks the games of one portal and language out of the promotion XML, and reads the key=value
 * lines that choose them. The caller splits the configuration with SplitLines, asks FindValue for
 * each key and hands the values to Parse with the feed text. Parse returns filtered entries whose
 * textures are still null, and CacheKey then names the cache file of each. Nothing is kept between
 * calls.
 */
#include "services/PromoServiceManager/PromoFeed.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

#include "platform/codec/Md5.h"

namespace Game::Managers::PromoServiceManager {

namespace {

std::string LowerTrimmed(std::string_view text) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// `from` must not be empty, as an empty text would be found again without end. The search goes on
// behind the inserted text, so a replacement that contains `from` is not replaced again.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// An element name as XML allows it, so that a portal or language from the configuration cannot
// turn into some other query.
bool IsPlainName(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c >= 0x80;
  });
}

}  // namespace

std::vector<std::string> PromoFeed::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line end closes a line even when the line is blank, but the empty rest after the last line
    // end is no line: "a\n\nb\n" gives "a", "" and "b".
    if (end < text.size() || !line.empty()) lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::optional<std::string> PromoFeed::FindValue(const std::vector<std::string>& lines, std::string_view key) {
  for (const std::string& line : lines) {
    const size_t first = line.find('=');
    // Neither side is trimmed: "lang = en" has the key "lang " and does not match "lang".
    if (first == std::string::npos || std::string_view(line).substr(0, first) != key) continue;
    const size_t second = line.find('=', first + 1);
    return line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  }
  return std::nullopt;
}

bool PromoFeed::IsWebAddress(std::string_view url) {
  auto startsWith = [&](std::string_view scheme) {
    // Refuses a bare scheme with nothing after it, and keeps the loop below inside the address.
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

std::optional<PromoFeed::Document> PromoFeed::Parse(std::string_view xml, const Selection& selection,
                                                    std::string& error) {
  pugi::xml_document document;
  // No entity expansion beyond XML's own five, and nothing is fetched: pugixml never reads DTDs.
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default);
  if (!parsed) {
    error = std::string("the feed is not well-formed XML: ") + parsed.description();
    return std::nullopt;
  }
  pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "promo") {
    error = "the feed has no promo root";
    return std::nullopt;
  }
  Document result;
  if (pugi::xml_attribute date = root.attribute("date")) result.Date = date.value();

  // The date is returned even when no games can be picked, so the caller can still notice a
  // changed feed and clear its cache.
  if (!IsPlainName(selection.Portal) || !IsPlainName(selection.Language)) return result;
  // "/promo/publishers/{portal}/{lang}/game": every element on that path, in document order.
  std::vector<pugi::xml_node> games;
  for (pugi::xml_node publishers : root.children("publishers"))
    for (pugi::xml_node portal : publishers.children(selection.Portal.c_str()))
      for (pugi::xml_node language : portal.children(selection.Language.c_str()))
        for (pugi::xml_node game : language.children("game")) games.push_back(game);
  if (!games.empty() && !selection.GameName) {
    error = "cfg/main.ini names no game_name";
    return std::nullopt;
  }
  const std::string self = games.empty() ? std::string() : LowerTrimmed(*selection.GameName);
  for (pugi::xml_node game : games) {
    const std::string name = game.attribute("name").value();
    const std::string image = game.attribute("image").value();
    const std::string link = game.attribute("link").value();
    if (name.empty() || image.empty() || link.empty() || !IsWebAddress(link)) continue;
    if (LowerTrimmed(name) == self) continue;
    // Tested after the filters, so skipped entries neither use up the limit nor count as left out.
    if (result.Entries.size() == MaxEntries) {
      ++result.EntriesLeftOut;
      continue;
    }
    // The JPEG address is derived: "a.png" becomes "a.jpg". An image address without ".png" gives
    // two equal addresses, which the download code takes as a retry after a pause.
    result.Entries.push_back(GameDefinition{ReplaceAll(image, ".png", ".jpg"), image, link, name, nullptr});
  }
  return result;
}

std::string PromoFeed::CacheKey(const GameDefinition& entry) {
  // jpegUrl is not part of the key because Parse derives it from pngUrl.
  return Codec::Md5::TextHexLower(entry.name + entry.link + entry.pngUrl);
}

}  // namespace Game::Managers::PromoServiceManager
