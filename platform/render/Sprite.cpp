/*
 * Checks a sprite's numbers once, at construction, so that Size can divide without checking again.
 */
#include "platform/render/Sprite.h"

#include <stdexcept>

namespace Render {

Sprite::Sprite(std::shared_ptr<const Texture> texture, Engine::Rect rect, Engine::Vec2 pivot, float pixelsPerUnit,
               std::string name, SpriteBorder border)
    : _texture(std::move(texture)),
      _rect(rect),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit),
      _name(std::move(name)),
      _border(border) {
  // Tests the member, as the parameter was emptied by the move above.
  if (!_texture) throw std::invalid_argument("A sprite needs a texture");
  // Written as a negation so that NaN is refused too; Size divides by this value.
  if (!(pixelsPerUnit > 0)) throw std::invalid_argument("A sprite needs positive pixels per unit");
  if (rect.x < 0 || rect.y < 0 || !(rect.width > 0) || !(rect.height > 0) || rect.XMax() > _texture->Width() ||
      rect.YMax() > _texture->Height())
    throw std::invalid_argument("Sprite rect lies outside its " + std::to_string(_texture->Width()) + "x" +
                                std::to_string(_texture->Height()) + " texture");
  // Borders may meet but not overlap: on a rect 10 wide, 4 and 6 pass and leave no middle, 4 and 7
  // throw.
  if (border.Left < 0 || border.Bottom < 0 || border.Right < 0 || border.Top < 0 ||
      border.Left + border.Right > rect.width || border.Bottom + border.Top > rect.height)
    throw std::invalid_argument("Sprite border does not fit its " + std::to_string(static_cast<int>(rect.width)) +
                                "x" + std::to_string(static_cast<int>(rect.height)) + " rect");
}

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, Engine::Vec2 pivot,
                                                  float pixelsPerUnit) {
  // Needed here as well, since the texture's size is read below before the constructor could
  // refuse a null one.
  if (!texture) throw std::invalid_argument("A sprite needs a texture");
  Engine::Rect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return std::make_shared<const Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

}  // namespace Render
