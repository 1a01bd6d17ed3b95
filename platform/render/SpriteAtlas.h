#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Sprite.h"

namespace Render {

// A sprite atlas as the renderer draws it: a tag and its sprites by name, each cut from one of the
// atlas's page textures (sprites of one page share it).
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string tag) : _tag(std::move(tag)) {}

  const std::string& Tag() const { return _tag; }
  // Under the sprite's own name; the first of equal names stays. Null is ignored.
  void Add(std::shared_ptr<const Sprite> sprite);
  // Null when the atlas has no sprite of that name.
  std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
  size_t SpriteCount() const { return _sprites.size(); }

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::string _tag;
  std::unordered_map<std::string, std::shared_ptr<const Sprite>, NameHash, std::equal_to<>> _sprites;
};

}  // namespace Render
