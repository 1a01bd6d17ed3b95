#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace Bundle {

// 9-slice border in texture pixels.
struct SpriteBorder {
  float Left = 0, Bottom = 0, Right = 0, Top = 0;
  friend bool operator==(SpriteBorder, SpriteBorder) = default;
};

// One sprite of an atlas: a rectangle of one page (texture pixels, origin at the page's lower-left
// corner, y up, like sprite rects), a normalised pivot and a border.
struct SpriteRecord {
  std::string Name;
  int Page = 0;
  Engine::Rect Rect;
  Engine::Vec2 Pivot{0.5f, 0.5f};
  SpriteBorder Border;
};

// One page of an atlas: a PNG entry of the same bundle and its size in pixels.
struct AtlasPage {
  std::string Path;
  int Width = 0;
  int Height = 0;
};

// A sprite atlas as stored in a bundle: its tag, its pages and its sprites. Pixels stay in the
// bundle (read the pages' bytes by path); this is the description the renderer builds sprites from.
class SpriteAtlasData {
 public:
  SpriteAtlasData() = default;
  SpriteAtlasData(std::string tag, std::string path, std::vector<AtlasPage> pages, std::vector<SpriteRecord> sprites);

  const std::string& Tag() const { return _tag; }
  // The atlas's own asset path in its bundle.
  const std::string& Path() const { return _path; }
  const std::vector<AtlasPage>& Pages() const { return _pages; }
  const std::vector<SpriteRecord>& Sprites() const { return _sprites; }
  // By exact name; the first of equal names. Null when the atlas has no such sprite.
  const SpriteRecord* FindSprite(std::string_view name) const;

  nlohmann::json ToJson() const;
  // Throws std::invalid_argument naming the fault when the JSON is not a well-formed atlas: missing
  // or mistyped fields, a page index out of range, a rect outside its page, more than `maxSprites`.
  static SpriteAtlasData FromJson(const nlohmann::json& json, std::string path, size_t maxSprites);

 private:
  std::string _tag;
  std::string _path;
  std::vector<AtlasPage> _pages;
  std::vector<SpriteRecord> _sprites;
  // Looked up by string_view without building a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> _byName;
};

}  // namespace Bundle
