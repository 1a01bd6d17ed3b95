#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/AtlasSpriteRef.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace Render {

// Draws a sprite at its object's position, through the main camera. The component's own enabled flag
// switches drawing.
class SpriteRenderer : public Engine::Component {
 public:
  static constexpr const char* DefaultSortingLayer = "Default";

  const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
  // Also drops an atlas sprite still waiting for its atlas: the sprite set last wins.
  void SetSprite(std::shared_ptr<const Sprite> sprite) {
    _sprite = std::move(sprite);
    _atlasSprite.reset();
  }
  // A sprite packed in an atlas that is not bound yet; the renderer binds it when it first draws
  // this renderer and then sets it as the sprite.
  const std::optional<AtlasSpriteRef>& AtlasSprite() const { return _atlasSprite; }
  void SetAtlasSprite(AtlasSpriteRef ref) {
    _sprite.reset();
    _atlasSprite = std::move(ref);
  }
  Engine::Color GetColor() const { return _color; }
  void SetColor(Engine::Color color) { _color = color; }
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool FlipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }
  // Sorting: layer (by the renderer's layer list), then order in the layer, then z far to near.
  const std::string& SortingLayer() const { return _sortingLayer; }
  void SetSortingLayer(std::string layer) { _sortingLayer = std::move(layer); }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // A cut mask stretched over the whole sprite: the sprite loses as much alpha as the mask has, so
  // it shows only where the mask is clear. Needs a back end with render targets and the erasing
  // blend; without one the sprite draws whole. None: no mask.
  const std::shared_ptr<const Texture>& Mask() const { return _mask; }
  void SetMask(std::shared_ptr<const Texture> mask) { _mask = std::move(mask); }
  // The material's parameters are kept, not drawn (see Material).
  MaterialSlot& Materials() { return _material; }

 private:
  std::shared_ptr<const Sprite> _sprite;
  std::optional<AtlasSpriteRef> _atlasSprite;
  Engine::Color _color;
  bool _flipX = false;
  bool _flipY = false;
  std::string _sortingLayer = DefaultSortingLayer;
  int _sortingOrder = 0;
  std::shared_ptr<const Texture> _mask;
  MaterialSlot _material;
};

}  // namespace Render
