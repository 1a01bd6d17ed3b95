/*
 * Encodes small pictures in memory and decodes them again, checking size, row order and channel
 * values for PNG and JPEG, and that bad input gives no image but a reason in the error string.
 */
#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "tests/platform/sdl/ImageBytes.h"

TEST(SdlImageDecoder, DecodesPngToRgbaRowsFromTheTop) {
  std::vector<uint8_t> pixels{255, 0, 0, 255, 0, 255, 0, 128,  // top row: red, half-transparent green
                              0, 0, 255, 255, 0, 0, 0, 0};     // bottom row: blue, clear
  auto png = EncodeImage(2, 2, pixels);
  ASSERT_FALSE(png.empty());
  Sdl::SdlImageDecoder decoder;
  std::string error;
  auto image = decoder.Decode(png, error);
  ASSERT_TRUE(image.has_value()) << error;
  EXPECT_EQ(image->Width, 2);
  EXPECT_EQ(image->Height, 2);
  // PNG is lossless, so the bytes must match exactly; the half-transparent green staying 255 shows
  // that colour is not multiplied by alpha.
  EXPECT_EQ(image->Rgba, pixels);

  // Loading replaces the 1 × 1 size given here with the picture's own.
  Render::Texture texture(1, 1, Render::WrapMode::Repeat);
  ASSERT_TRUE(texture.LoadImage(decoder, png));
  EXPECT_EQ(texture.Width(), 2);
  EXPECT_EQ(texture.Pixels(), pixels);
}

TEST(SdlImageDecoder, DecodesJpeg) {
  // Both bands have one colour, so lossy JPEG has no edge to smear. The format carries no alpha,
  // hence the opaque 255 expected below.
  auto jpeg = EncodeImage(16, 16, TwoBands(16, 16, {200, 40, 40, 255}, {200, 40, 40, 255}), true);
  ASSERT_FALSE(jpeg.empty());
  Sdl::SdlImageDecoder decoder;
  std::string error;
  auto image = decoder.Decode(jpeg, error);
  ASSERT_TRUE(image.has_value()) << error;
  EXPECT_EQ(image->Width, 16);
  EXPECT_NEAR(image->Rgba[0], 200, 8);
  EXPECT_NEAR(image->Rgba[1], 40, 8);
  EXPECT_EQ(image->Rgba[3], 255);
}

TEST(SdlImageDecoder, BadBytesSayWhy) {
  Sdl::SdlImageDecoder decoder;
  std::string error;
  EXPECT_FALSE(decoder.Decode({}, error).has_value());
  EXPECT_EQ(error, "no bytes");
  std::vector<uint8_t> junk{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  // Cleared so that the message from the decode before cannot pass for a new one.
  error.clear();
  EXPECT_FALSE(decoder.Decode(junk, error).has_value());
  EXPECT_FALSE(error.empty());
  auto png = EncodeImage(4, 4, TwoBands(4, 4, {1, 2, 3, 255}, {4, 5, 6, 255}));
  png.resize(png.size() / 2);  // a cut-off file
  error.clear();
  EXPECT_FALSE(decoder.Decode(png, error).has_value());
  EXPECT_FALSE(error.empty());
}
