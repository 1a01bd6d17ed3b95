/*
 * Converts a sprite atlas between its JSON form and memory, and finds sprites by name. FromJson
 * checks the pages first, because each sprite's page index and rectangle are tested against them,
 * and throws at the first fault, so no half-read atlas gets out. The constructor then builds the
 * name index that FindSprite uses; it runs no such checks itself. ToJson writes the fields
 * FromJson reads, but not the atlas's own path, which the caller passes in again.
 */
#include "platform/bundle/SpriteAtlasData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace Bundle {

SpriteAtlasData::SpriteAtlasData(std::string tag, std::string path, std::vector<AtlasPage> pages,
                                 std::vector<SpriteRecord> sprites)
    : _tag(std::move(tag)), _path(std::move(path)), _pages(std::move(pages)), _sprites(std::move(sprites)) {
  // emplace leaves an existing key alone, so the first of two equal names wins. Positions rather
  // than pointers are stored, so the index stays right when the atlas is copied or moved.
  for (size_t i = 0; i < _sprites.size(); ++i) _byName.emplace(_sprites[i].Name, i);
}

const SpriteRecord* SpriteAtlasData::FindSprite(std::string_view name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : &_sprites[it->second];
}

nlohmann::json SpriteAtlasData::ToJson() const {
  nlohmann::json pages = nlohmann::json::array();
  for (auto& p : _pages) pages.push_back({{"path", p.Path}, {"width", p.Width}, {"height", p.Height}});
  nlohmann::json sprites = nlohmann::json::array();
  // Rect is written as x, y, width, height and border as left, bottom, right, top; FromJson reads
  // them by position, so both orders must change together.
  for (auto& s : _sprites)
    sprites.push_back({{"name", s.Name},
                       {"page", s.Page},
                       {"rect", {s.Rect.x, s.Rect.y, s.Rect.width, s.Rect.height}},
                       {"pivot", {s.Pivot.x, s.Pivot.y}},
                       {"border", {s.Border.Left, s.Border.Bottom, s.Border.Right, s.Border.Top}}});
  return {{"tag", _tag}, {"pages", pages}, {"sprites", sprites}};
}

namespace {

[[noreturn]] void Bad(const std::string& path, const std::string& what) {
  throw std::invalid_argument(path + ": " + what);
}

std::vector<float> Floats(const nlohmann::json& value, size_t count, const std::string& path, const char* field) {
  if (!value.is_array() || value.size() != count) Bad(path, std::string("\"") + field + "\" must hold " + std::to_string(count) + " numbers");
  std::vector<float> out;
  for (auto& v : value) {
    if (!v.is_number()) Bad(path, std::string("\"") + field + "\" must hold numbers");
    double d = v.get<double>();
    // Checked as a double, before the narrowing: 1e300 would not fit a float.
    if (!std::isfinite(d) || std::fabs(d) > 1e7) Bad(path, std::string("\"") + field + "\" is out of range");
    out.push_back(static_cast<float>(d));
  }
  return out;
}

}  // namespace

SpriteAtlasData SpriteAtlasData::FromJson(const nlohmann::json& json, std::string path, size_t maxSprites) {
  if (!json.is_object()) Bad(path, "an atlas is a JSON object");
  auto tag = json.find("tag");
  if (tag == json.end() || !tag->is_string() || tag->get_ref<const std::string&>().empty()) Bad(path, "no \"tag\"");
  auto pagesJson = json.find("pages");
  if (pagesJson == json.end() || !pagesJson->is_array()) Bad(path, "no \"pages\" array");
  std::vector<AtlasPage> pages;
  for (auto& p : *pagesJson) {
    if (!p.is_object() || !p.contains("path") || !p["path"].is_string()) Bad(path, "a page without \"path\"");
    AtlasPage page;
    page.Path = p["path"].get<std::string>();
    auto size = [&](const char* key) {
      auto it = p.find(key);
      // An unsigned value too big for int64_t turns negative in get and fails the lower bound, so
      // the cast to int below cannot overflow.
      if (it == p.end() || !it->is_number_integer() || it->get<int64_t>() <= 0 || it->get<int64_t>() > 16384)
        Bad(path, std::string("page \"") + page.Path + "\" has no valid \"" + key + "\"");
      return static_cast<int>(it->get<int64_t>());
    };
    page.Width = size("width");
    page.Height = size("height");
    pages.push_back(std::move(page));
  }
  auto spritesJson = json.find("sprites");
  if (spritesJson == json.end() || !spritesJson->is_array()) Bad(path, "no \"sprites\" array");
  // Tested before reserve, so an oversized list costs no allocation here.
  if (spritesJson->size() > maxSprites) Bad(path, "too many sprites");
  std::vector<SpriteRecord> sprites;
  sprites.reserve(spritesJson->size());
  for (auto& s : *spritesJson) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) Bad(path, "a sprite without \"name\"");
    SpriteRecord sprite;
    sprite.Name = s["name"].get<std::string>();
    auto page = s.find("page");
    if (page == s.end() || !page->is_number_integer() || page->get<int64_t>() < 0 ||
        page->get<int64_t>() >= static_cast<int64_t>(pages.size()))
      Bad(path, "sprite \"" + sprite.Name + "\" names no page of the atlas");
    sprite.Page = static_cast<int>(page->get<int64_t>());
    // A missing rect becomes JSON null, which Floats rejects as not an array; pivot and border are
    // optional and keep their defaults.
    auto rect = Floats(s.value("rect", nlohmann::json()), 4, path, "rect");
    sprite.Rect = {rect[0], rect[1], rect[2], rect[3]};
    const AtlasPage& onPage = pages[sprite.Page];
    // On a page 100 wide, x 90 with width 10 passes because the sum may equal the page size; width
    // 11 fails. Zero sizes pass.
    if (rect[0] < 0 || rect[1] < 0 || rect[2] < 0 || rect[3] < 0 || rect[0] + rect[2] > onPage.Width ||
        rect[1] + rect[3] > onPage.Height)
      Bad(path, "sprite \"" + sprite.Name + "\" lies outside its page");
    if (s.contains("pivot")) {
      auto pivot = Floats(s["pivot"], 2, path, "pivot");
      sprite.Pivot = {pivot[0], pivot[1]};
    }
    if (s.contains("border")) {
      auto border = Floats(s["border"], 4, path, "border");
      sprite.Border = {border[0], border[1], border[2], border[3]};
    }
    sprites.push_back(std::move(sprite));
  }
  return SpriteAtlasData(tag->get<std::string>(), std::move(path), std::move(pages), std::move(sprites));
}

}  // namespace Bundle
