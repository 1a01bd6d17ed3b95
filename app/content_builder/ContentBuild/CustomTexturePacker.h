#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace Game::ContentBuild {

// A texture to pack and the sprite name it goes by.
struct PackedSpriteDescription {
  std::shared_ptr<const Render::Texture> Texture;
  std::string Name;
};

// Where one sprite went. `SourceRect` is in page pixels with the origin at the page's lower-left
// corner (y up), like sprite rects; `SpriteIndex` is the sprite's position in the input.
struct PackedSprite {
  int PageIndex = 0;
  int SpriteIndex = 0;
  Engine::Rect SourceRect;
  std::string Name;
};

struct PackResult {
  std::vector<std::shared_ptr<Render::Texture>> Pages;
  std::vector<PackedSprite> Sprites;
};

// One page's placements: the sprite's position in the list given to PackPage and its rectangle.
struct PagePlacement {
  int Index = 0;
  Engine::Rect Rect;
};

struct PackedPage {
  std::vector<PagePlacement> Placements;
  float Occupancy = 0;  // used area / page area, margins included
};

// Packs sprite textures into square atlas pages of maxSize × maxSize with a MaxRects packer.
class CustomTexturePacker {
 public:
  // Largest sprites first (equal areas keep their order), page after page until every sprite is
  // placed. Throws std::runtime_error("Trying to pack big sprite into small atlas.") when a sprite
  // is wider or taller than maxSize; std::invalid_argument for no texture or a size below 1.
  static PackResult PackAtlas(const std::vector<PackedSpriteDescription>& sprites, int maxSize, int padding);
  // As many of the sprites as fit on one page, inserted in the given order, each with `padding` on
  // every side (dropped on an axis where the sprite and two margins would not be smaller than the
  // page). Sprites that do not fit are left out.
  static PackedPage PackPage(const std::vector<PackedSpriteDescription>& sprites, int maxSize, int padding);
};

}  // namespace Game::ContentBuild
