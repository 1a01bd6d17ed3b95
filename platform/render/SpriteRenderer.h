#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/AtlasSpriteRef.h"
#include "platform/render/RendererComponent.h"
#include "platform/render/Sprite.h"

namespace Render {

// Draws a sprite at its object's position, through the main camera. The component's own enabled flag
// switches drawing. Its material's "_Color" tints it and "_Flash" lays white over it (see Renderer).
// Every change goes through a setter, which tells the renderer that draws it.
class SpriteRenderer : public RendererComponent {
 public:
  static constexpr const char* DefaultSortingLayer = "Default";

  RendererType Type() const override { return RendererType::Sprite; }
  // The sprite's rectangle placed by pivot, scale and turn.
  Engine::Rect WorldBounds() const override;

  const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
  // Also drops an atlas sprite still waiting for its atlas: the sprite set last wins.
  void SetSprite(std::shared_ptr<const Sprite> sprite) {
    _sprite = std::move(sprite);
    _atlasSprite.reset();
    Changed();
  }
  // A sprite packed in an atlas that is not bound yet; the renderer binds it when it first draws
  // this renderer and then sets it as the sprite.
  const std::optional<AtlasSpriteRef>& AtlasSprite() const { return _atlasSprite; }
  void SetAtlasSprite(AtlasSpriteRef ref) {
    _sprite.reset();
    _atlasSprite = std::move(ref);
    Changed();
  }
  Engine::Color GetColor() const { return _color; }
  void SetColor(Engine::Color color) {
    _color = color;
    Changed();
  }
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip) {
    _flipX = flip;
    Changed();
  }
  bool FlipY() const { return _flipY; }
  void SetFlipY(bool flip) {
    _flipY = flip;
    Changed();
  }
  // Sorting: layer (by the renderer's layer list), then order in the layer, then z far to near.
  const std::string& SortingLayer() const { return _sortingLayer; }
  void SetSortingLayer(std::string layer) {
    _sortingLayer = std::move(layer);
    Changed();
  }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) {
    _sortingOrder = order;
    Changed();
  }
  // A cut mask stretched over the whole sprite: the sprite loses as much alpha as the mask has, so
  // it shows only where the mask is clear. Needs a back end with render targets and the erasing
  // blend; without one the sprite draws whole. None: no mask.
  const std::shared_ptr<const Texture>& Mask() const { return _mask; }
  void SetMask(std::shared_ptr<const Texture> mask) {
    _mask = std::move(mask);
    Changed();
  }

  void OnEnabled() final { Changed(); }
  void OnDisabled() final { Changed(); }

 private:
  friend class Renderer;
  // Queues this renderer once for the renderer that draws it to read again, whole.
  void Changed() { DrawingChanged(WholeChange); }

  std::shared_ptr<const Sprite> _sprite;
  std::optional<AtlasSpriteRef> _atlasSprite;
  Engine::Color _color;
  bool _flipX = false;
  bool _flipY = false;
  std::string _sortingLayer = DefaultSortingLayer;
  int _sortingOrder = 0;
  std::shared_ptr<const Texture> _mask;
};

}  // namespace Render
