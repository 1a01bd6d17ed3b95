/*
 * Checks the rules that textures and sprites keep about their own data, with no engine or renderer
 * involved. Textures hold four bytes per pixel and can replace their picture in place, while
 * sprites select a rectangle of a texture and turn its pixels into world units. Invalid arguments
 * are refused by the constructors with an exception, whereas a failed image load returns false and
 * changes nothing.
 */
#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tests/platform/render/FakeImageDecoder.h"

using namespace Render;

TEST(Texture, PixelsMustMatchTheSize) {
  // Four pixels of four bytes need 16 bytes, so 15 is one short.
  EXPECT_THROW(Texture(2, 2, std::vector<uint8_t>(15)), std::invalid_argument);
  EXPECT_THROW(Texture(0, 4), std::invalid_argument);
  Texture t(2, 1, {1, 2, 3, 4, 5, 6, 7, 8}, WrapMode::Repeat);
  // Index 4 is the first byte of the second pixel.
  EXPECT_EQ(t.Pixels()[4], 5);
  EXPECT_EQ(t.Wrap(), WrapMode::Repeat);
}

TEST(Texture, LoadingAnImageResizesItAndBadBytesLeaveItAsItWas) {
  FakeImageDecoder decoder;
  Texture t(1, 1, WrapMode::Repeat);
  uint32_t version = t.Version();
  ASSERT_TRUE(t.LoadImage(decoder, FakeImage("3 2 10 20 30 40")));
  EXPECT_EQ(t.Width(), 3);
  EXPECT_EQ(t.Height(), 2);
  // 3 * 2 pixels of 4 bytes each.
  EXPECT_EQ(t.Pixels().size(), 24u);
  EXPECT_EQ(t.Wrap(), WrapMode::Repeat);  // the wrap mode is the texture's, not the file's
  EXPECT_GT(t.Version(), version);

  std::string error;
  version = t.Version();
  EXPECT_FALSE(t.LoadImage(decoder, FakeImage("garbage"), &error));
  EXPECT_EQ(error, "not a fake image");
  EXPECT_EQ(t.Width(), 3);
  // The version must not move on a failed load, or an unchanged picture would look changed.
  EXPECT_EQ(t.Version(), version);
}

TEST(Sprite, SizeIsTexturePixelsOverPixelsPerUnit) {
  auto texture = std::make_shared<const Texture>(200, 50);
  auto whole = Sprite::FromTexture(texture, Sprite::PivotLowerLeft);
  // At the default 100 pixels per unit: 200 / 100 = 2 and 50 / 100 = 0.5.
  EXPECT_EQ(whole->Size(), (Engine::Vec2{2.0f, 0.5f}));
  EXPECT_EQ(whole->TextureRect(), (Engine::Rect{0, 0, 200, 50}));
  Sprite part(texture, {100, 0, 100, 50}, Sprite::PivotCenter, 50);
  // The size comes from the sprite's rectangle, not the whole texture: 100 / 50 = 2 and 50 / 50 =
  // 1.
  EXPECT_EQ(part.Size(), (Engine::Vec2{2.0f, 1.0f}));
}

TEST(Sprite, RectsOutsideTheTextureAndBadScalesAreRefused) {
  auto texture = std::make_shared<const Texture>(64, 64);
  // Starts inside the texture but ends at 32 + 64 = 96, past its width of 64.
  EXPECT_THROW(Sprite(texture, {32, 0, 64, 64}, Sprite::PivotCenter), std::invalid_argument);
  EXPECT_THROW(Sprite(texture, {0, 0, 0, 64}, Sprite::PivotCenter), std::invalid_argument);
  // A scale of zero would make the size a division by zero.
  EXPECT_THROW(Sprite(texture, {0, 0, 64, 64}, Sprite::PivotCenter, 0), std::invalid_argument);
  EXPECT_THROW(Sprite(nullptr, {0, 0, 1, 1}, Sprite::PivotCenter), std::invalid_argument);
}
