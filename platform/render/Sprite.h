#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace Render {

// The nine-part cut of a sprite, in texture pixels from each edge: a sliced image keeps the corners
// at their size and stretches the middle.
struct SpriteBorder {
  float Left = 0, Bottom = 0, Right = 0, Top = 0;
  bool IsEmpty() const { return Left <= 0 && Bottom <= 0 && Right <= 0 && Top <= 0; }
  friend bool operator==(SpriteBorder, SpriteBorder) = default;
};

// A rectangle of a texture with a pivot, drawn at a number of texture pixels per world unit.
class Sprite {
 public:
  static constexpr float DefaultPixelsPerUnit = 100;
  static constexpr Engine::Vec2 PivotLowerLeft{0, 0};
  static constexpr Engine::Vec2 PivotCenter{0.5f, 0.5f};

  // `rect` is in texture pixels with its origin at the texture's lower-left corner (y up, like the
  // screen); `pivot` is normalised within the rect. Throws std::invalid_argument for no texture, a
  // rect outside the texture or a non-positive pixels-per-unit.
  Sprite(std::shared_ptr<const Texture> texture, Engine::Rect rect, Engine::Vec2 pivot,
         float pixelsPerUnit = DefaultPixelsPerUnit, std::string name = {}, SpriteBorder border = {});
  // The whole texture.
  static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<const Texture> texture, Engine::Vec2 pivot,
                                                   float pixelsPerUnit = DefaultPixelsPerUnit);

  const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
  Engine::Rect TextureRect() const { return _rect; }
  Engine::Vec2 Pivot() const { return _pivot; }
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  // Size in world units.
  Engine::Vec2 Size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
  const std::string& Name() const { return _name; }
  const SpriteBorder& Border() const { return _border; }

 private:
  std::shared_ptr<const Texture> _texture;
  Engine::Rect _rect;
  Engine::Vec2 _pivot;
  float _pixelsPerUnit;
  std::string _name;
  SpriteBorder _border;
};

}  // namespace Render
