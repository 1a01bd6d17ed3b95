/*
 * Keeps an atlas's sprites by name.
 */
#include "platform/render/SpriteAtlas.h"

namespace Render {

void SpriteAtlas::Add(std::shared_ptr<const Sprite> sprite) {
  if (!sprite) return;
  // Copied, so the key does not refer into a sprite being moved away.
  const std::string name = sprite->Name();
  _sprites.emplace(name, std::move(sprite));
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  auto found = _sprites.find(name);
  return found == _sprites.end() ? nullptr : found->second;
}

}  // namespace Render
