/*
 * Checks how sprites are packed into square atlas pages, on small textures made in memory.
 * PackPage fills one page in the order given and reports placements and occupancy, while PackAtlas
 * places larger areas first, opens further pages as needed and returns page pixels with a sprite
 * list. That list runs opposite to the placing order within a page, so the first sprite placed
 * comes last. Sprites carry their input index, which the tests use to match results to sources.
 */
#include <gtest/gtest.h>

#include <random>

#include "app/content_builder/ContentBuild/CustomTexturePacker.h"

using namespace Game::ContentBuild;

namespace {

// The shade fills all four channels, alpha included, so the default leaves every pixel with a
// non-zero alpha. The pixel test counts on that to tell sprites from empty space.
std::shared_ptr<const Render::Texture> Solid(int w, int h, uint8_t shade = 10) {
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, shade);
  return std::make_shared<Render::Texture>(w, h, std::move(rgba));
}

PackedSpriteDescription Sprite(int w, int h, std::string name) { return {Solid(w, h), std::move(name)}; }

// The comparisons are strict, so rects that only share an edge do not overlap: one ending at x 10
// and one starting there are apart.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// The rect grown by the margin the packer keeps around a sprite.
Engine::Rect Grown(const Engine::Rect& r, float padding, int page) {
  // Each axis decides on its own margin, and the sum must stay strictly below the page. On a page
  // of 128 with padding 2, a side of 60 needs 64 and keeps its margin.
  float mx = r.width + 2 * padding < page ? padding : 0;
  float my = r.height + 2 * padding < page ? padding : 0;
  return {r.x - mx, r.y - my, r.width + 2 * mx, r.height + 2 * my};
}

}  // namespace

TEST(CustomTexturePacker, ASpriteLargerThanThePageStopsThePacking) {
  std::vector<PackedSpriteDescription> sprites{Sprite(10, 10, "small"), Sprite(300, 300, "big")};
  try {
    CustomTexturePacker::PackAtlas(sprites, 256, 2);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Trying to pack big sprite into small atlas.");
  }
  // One side over the page is enough for a refusal, even without padding.
  EXPECT_THROW(CustomTexturePacker::PackAtlas({Sprite(10, 257, "tall")}, 256, 0), std::runtime_error);
}

// The areas are 100, 100 and 90000, so "big" goes first, then "small" and "wide" in input order.
// Read backwards, that gives the list wide, small, big.
TEST(CustomTexturePacker, TheLargestSpriteIsPlacedFirst) {
  std::vector<PackedSpriteDescription> sprites{Sprite(10, 10, "small"), Sprite(20, 5, "wide"), Sprite(300, 300, "big")};
  auto result = CustomTexturePacker::PackAtlas(sprites, 512, 2);
  ASSERT_EQ(result.Pages.size(), 1u);
  ASSERT_EQ(result.Sprites.size(), 3u);
  // Placed first into the empty page, it takes the corner; it is listed last, as the highest position.
  const auto& big = result.Sprites.back();
  EXPECT_EQ(big.Name, "big");
  // SpriteIndex is the position in the input, not in the result.
  EXPECT_EQ(big.SpriteIndex, 2);
  EXPECT_EQ(big.PageIndex, 0);
  EXPECT_EQ(big.SourceRect, (Engine::Rect{2, 2, 300, 300}));
  // Equal areas keep their order, and each page lists from the highest position down.
  EXPECT_EQ(result.Sprites[0].Name, "wide");
  EXPECT_EQ(result.Sprites[0].SpriteIndex, 1);
  EXPECT_EQ(result.Sprites[1].Name, "small");
}

// All three areas are 32, so only the input order can decide who is placed first.
TEST(CustomTexturePacker, EqualAreasKeepTheirInputOrder) {
  std::vector<PackedSpriteDescription> sprites{Sprite(4, 8, "a"), Sprite(8, 4, "b"), Sprite(2, 16, "c")};
  auto page = CustomTexturePacker::PackPage(sprites, 64, 0);
  ASSERT_EQ(page.Placements.size(), 3u);
  EXPECT_EQ(page.Placements[0].Index, 0);
  EXPECT_EQ(page.Placements[0].Rect, (Engine::Rect{0, 0, 4, 8}));
  auto atlas = CustomTexturePacker::PackAtlas(sprites, 64, 0);
  EXPECT_EQ(atlas.Sprites.back().Name, "a");
}

TEST(CustomTexturePacker, MarginsAreDroppedOnAnAxisThatWouldNotFit) {
  // Across, 256 + 8 exceeds the page and the margin goes, giving x 0. Upwards, 10 + 8 fits, so y
  // starts at 4.
  auto page = CustomTexturePacker::PackPage({Sprite(256, 10, "strip")}, 256, 4);
  ASSERT_EQ(page.Placements.size(), 1u);
  EXPECT_EQ(page.Placements[0].Rect, (Engine::Rect{0, 4, 256, 10}));
  auto edge = CustomTexturePacker::PackPage({Sprite(248, 248, "edge")}, 256, 4);  // 248 + 8 is not smaller than 256
  EXPECT_EQ(edge.Placements[0].Rect, (Engine::Rect{0, 0, 248, 248}));
}

TEST(CustomTexturePacker, APageLeavesOutWhatDoesNotFitAndReportsItsOccupancy) {
  // PackPage does not sort: "a" takes half the page although "b" is larger, "b" no longer fits,
  // and "c" fills the other half.
  auto page = CustomTexturePacker::PackPage({Sprite(64, 32, "a"), Sprite(64, 64, "b"), Sprite(64, 32, "c")}, 64, 0);
  ASSERT_EQ(page.Placements.size(), 2u);
  EXPECT_EQ(page.Placements[0].Index, 0);
  EXPECT_EQ(page.Placements[1].Index, 2);
  EXPECT_FLOAT_EQ(page.Occupancy, 1.0f);
  // With margins the sides are 34, 30 and 42. The first two fit corner to corner, as 34 + 30 = 64,
  // but 42 fits beside neither.
  auto half = CustomTexturePacker::PackPage({Sprite(32, 32, "a"), Sprite(28, 28, "b"), Sprite(40, 40, "c")}, 64, 1);
  ASSERT_EQ(half.Placements.size(), 2u);
  // Occupancy counts the margins too: (1156 + 900) / 4096, about 0.5.
  EXPECT_FLOAT_EQ(half.Occupancy, (34.f * 34 + 30 * 30) / (64.f * 64));
}

// Many sprites over several pages: each placed once, inside its page, never overlapping another
// sprite's margin, and each page's list running from the smallest area up.
TEST(CustomTexturePacker, ManySpritesFillSeveralPagesWithoutOverlap) {
  // The fixed seed repeats the same sprites from run to run, but the distribution's results may
  // differ between standard libraries, so the checks below rest on rules and not on exact
  // positions.
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> side(1, 60);
  std::vector<PackedSpriteDescription> sprites;
  for (int i = 0; i < 150; ++i) sprites.push_back(Sprite(side(rng), side(rng), "s" + std::to_string(i)));
  const int page = 128;
  const int padding = 2;
  auto result = CustomTexturePacker::PackAtlas(sprites, page, padding);
  ASSERT_GT(result.Pages.size(), 1u);
  ASSERT_EQ(result.Sprites.size(), sprites.size());
  std::vector<int> seen(sprites.size(), 0);
  for (size_t i = 0; i < result.Sprites.size(); ++i) {
    const auto& s = result.Sprites[i];
    // Counted by input index, so a sprite lost or placed twice shows up in the last loop.
    ++seen[s.SpriteIndex];
    EXPECT_EQ(s.Name, sprites[s.SpriteIndex].Name);
    EXPECT_EQ(s.SourceRect.width, sprites[s.SpriteIndex].Texture->Width());
    EXPECT_EQ(s.SourceRect.height, sprites[s.SpriteIndex].Texture->Height());
    EXPECT_GE(s.SourceRect.x, 0);
    EXPECT_GE(s.SourceRect.y, 0);
    EXPECT_LE(s.SourceRect.XMax(), page);
    EXPECT_LE(s.SourceRect.YMax(), page);
    for (size_t j = i + 1; j < result.Sprites.size(); ++j) {
      const auto& o = result.Sprites[j];
      // Rects on different pages share coordinates without touching.
      if (o.PageIndex != s.PageIndex) continue;
      EXPECT_FALSE(Overlap(Grown(s.SourceRect, padding, page), Grown(o.SourceRect, padding, page)))
          << s.Name << " and " << o.Name;
    }
    if (i > 0 && result.Sprites[i - 1].PageIndex == s.PageIndex) {
      EXPECT_LE(result.Sprites[i - 1].SourceRect.width * result.Sprites[i - 1].SourceRect.height,
                s.SourceRect.width * s.SourceRect.height);
    }
    if (i > 0) {
      // Sprites of one page stand together and pages follow in order, which the comparison with
      // the previous entry above relies on.
      EXPECT_GE(s.PageIndex, result.Sprites[i - 1].PageIndex);
    }
  }
  for (int count : seen) EXPECT_EQ(count, 1);
  for (const auto& p : result.Pages) {
    EXPECT_EQ(p->Width(), page);
    EXPECT_EQ(p->Height(), page);
  }
}

TEST(CustomTexturePacker, PagesHoldTheSpritePixelsAtTheirRectsAndClearAlphaElsewhere) {
  // 2 × 3 pixels, each its own colour; rows run from the top.
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 6; ++i) rgba.insert(rgba.end(), {uint8_t(i * 40), uint8_t(200 - i), 7, 255});
  auto texture = std::make_shared<Render::Texture>(2, 3, rgba);
  // The filler's area of 25 beats 6, so it takes the corner and "tiny" lands away from the origin,
  // where a wrong offset would show.
  auto result = CustomTexturePacker::PackAtlas({Sprite(5, 5, "filler"), {texture, "tiny"}}, 8, 0);
  ASSERT_EQ(result.Pages.size(), 1u);
  const auto& pixels = result.Pages[0]->Pixels();
  const PackedSprite* tiny = nullptr;
  for (auto& s : result.Sprites)
    if (s.Name == "tiny") tiny = &s;
  ASSERT_NE(tiny, nullptr);
  int x = int(tiny->SourceRect.x);
  // SourceRect counts y up from the bottom edge, while pixel rows run down from the top. A sprite
  // 3 high at y 0 starts at row 8 - 3 = 5.
  int topRow = 8 - int(tiny->SourceRect.y + tiny->SourceRect.height);  // page rows from the top
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col)
      for (int c = 0; c < 4; ++c)
        EXPECT_EQ(pixels[((topRow + row) * 8 + x + col) * 4 + c], rgba[(row * 2 + col) * 4 + c]);
  int covered = 0;
  for (size_t p = 0; p < 64; ++p) {
    if (pixels[p * 4 + 3] != 0) {
      ++covered;
    } else {
      // Empty pixels have zero alpha, but their red channel is 255 and not 0.
      EXPECT_EQ(pixels[p * 4], 255);
    }
  }
  EXPECT_EQ(covered, 25 + 6);
}

TEST(CustomTexturePacker, BadArgumentsAreRefused) {
  EXPECT_THROW(CustomTexturePacker::PackAtlas({Sprite(1, 1, "a")}, 0, 0), std::invalid_argument);
  EXPECT_THROW(CustomTexturePacker::PackAtlas({Sprite(1, 1, "a")}, 8, -1), std::invalid_argument);
  EXPECT_THROW(CustomTexturePacker::PackAtlas({{nullptr, "none"}}, 8, 0), std::invalid_argument);
  // An empty list is no error: it gives no pages.
  EXPECT_TRUE(CustomTexturePacker::PackAtlas({}, 8, 0).Pages.empty());
}
