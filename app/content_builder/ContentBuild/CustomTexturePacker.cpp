#include "app/content_builder/ContentBuild/CustomTexturePacker.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

#include "app/content_builder/ContentBuild/detail/MaxRectsBin.h"

namespace Game::ContentBuild {

namespace {

void CheckArguments(const std::vector<PackedSpriteDescription>& sprites, int maxSize, int padding) {
  if (maxSize < 1) throw std::invalid_argument("the atlas page size must be at least 1");
  if (padding < 0) throw std::invalid_argument("the padding must not be negative");
  for (auto& s : sprites)
    if (!s.Texture) throw std::invalid_argument("sprite \"" + s.Name + "\" has no texture");
}

// Copies the whole source into the page with its lower-left corner at (x, y) of the page (y up);
// texture rows run from the top.
void CopyInto(int pageSize, std::vector<uint8_t>& pixels, const Render::Texture& source, int x, int y) {
  const auto& src = source.Pixels();
  const int w = source.Width();
  const int h = source.Height();
  if (w == 0 || h == 0) return;
  for (int row = 0; row < h; ++row) {
    int pageRow = pageSize - (y + h) + row;
    std::memcpy(pixels.data() + (size_t(pageRow) * pageSize + x) * 4, src.data() + size_t(row) * w * 4, size_t(w) * 4);
  }
}

}  // namespace

PackedPage CustomTexturePacker::PackPage(const std::vector<PackedSpriteDescription>& sprites, int maxSize,
                                         int padding) {
  CheckArguments(sprites, maxSize, padding);
  detail::MaxRectsBin bin(maxSize, maxSize);
  PackedPage page;
  for (size_t i = 0; i < sprites.size(); ++i) {
    int w = sprites[i].Texture->Width();
    int h = sprites[i].Texture->Height();
    int marginX = int64_t{w} + 2 * int64_t{padding} < maxSize ? padding : 0;
    int marginY = int64_t{h} + 2 * int64_t{padding} < maxSize ? padding : 0;
    auto placed = bin.Insert(w + 2 * marginX, h + 2 * marginY);
    if (!placed) continue;
    page.Placements.push_back(
        {static_cast<int>(i), Engine::Rect{float(placed->X + marginX), float(placed->Y + marginY), float(w), float(h)}});
  }
  page.Occupancy = bin.Occupancy();
  return page;
}

PackResult CustomTexturePacker::PackAtlas(const std::vector<PackedSpriteDescription>& sprites, int maxSize,
                                          int padding) {
  CheckArguments(sprites, maxSize, padding);
  std::vector<int> order(sprites.size());
  std::iota(order.begin(), order.end(), 0);
  auto area = [&](int i) { return int64_t{sprites[i].Texture->Width()} * sprites[i].Texture->Height(); };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return area(a) > area(b); });
  for (auto& s : sprites)
    if (s.Texture->Width() > maxSize || s.Texture->Height() > maxSize)
      throw std::runtime_error("Trying to pack big sprite into small atlas.");

  PackResult result;
  // Input positions of the sprites not placed yet, largest first.
  std::vector<int> remaining = order;
  while (!remaining.empty()) {
    std::vector<PackedSpriteDescription> batch;
    batch.reserve(remaining.size());
    for (int i : remaining) batch.push_back(sprites[i]);
    PackedPage packed = PackPage(batch, maxSize, padding);
    // Every sprite fits an empty page, so a page always takes at least one; guard all the same.
    if (packed.Placements.empty()) throw std::runtime_error("Trying to pack big sprite into small atlas.");

    int pageIndex = static_cast<int>(result.Pages.size());
    // A fresh page is white with every pixel's alpha at 0.
    std::vector<uint8_t> pixels(size_t(maxSize) * size_t(maxSize) * 4, 255);
    for (size_t p = 3; p < pixels.size(); p += 4) pixels[p] = 0;

    // From the highest position down, so removing one leaves the lower positions valid.
    std::sort(packed.Placements.begin(), packed.Placements.end(),
              [](const PagePlacement& a, const PagePlacement& b) { return a.Index > b.Index; });
    for (const auto& placement : packed.Placements) {
      int input = remaining[placement.Index];
      result.Sprites.push_back({pageIndex, input, placement.Rect, sprites[input].Name});
      CopyInto(maxSize, pixels, *sprites[input].Texture, static_cast<int>(placement.Rect.x),
               static_cast<int>(placement.Rect.y));
      remaining.erase(remaining.begin() + placement.Index);
    }
    result.Pages.push_back(std::make_shared<Render::Texture>(maxSize, maxSize, std::move(pixels)));
  }
  return result;
}

}  // namespace Game::ContentBuild
