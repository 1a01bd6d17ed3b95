#include <gtest/gtest.h>

#include "platform/core/PackagedData.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlFontEngine.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/sdl/ImageBytes.h"
#include "tests/platform/sdl/SdlFixture.h"

namespace {
struct Pixel {
  int r, g, b;
};
Pixel At(const Render::DecodedImage& image, int x, int y) {
  const uint8_t* p = image.Rgba.data() + (static_cast<size_t>(y) * image.Width + x) * 4;
  return {p[0], p[1], p[2]};
}
bool Near(Pixel p, Pixel q) { return std::abs(p.r - q.r) <= 3 && std::abs(p.g - q.g) <= 3 && std::abs(p.b - q.b) <= 3; }
}  // namespace

// A whole frame through SDL: the world sprite through the camera, then an image and a text on an
// overlay canvas, saved as a PNG in the build folder to be looked at.
TEST(SdlFrame, DrawsSpriteImageAndTextUnderTheDummyDriver) {
  SdlFixture f;
  Sdl::SdlRenderBackend backend(*f.Backend, f.engine->Log());
  Render::Renderer renderer(*f.engine, backend);
  Sdl::SdlFontEngine fonts(f.engine->PackagedData(), f.engine->Log());
  ASSERT_TRUE(fonts.HasFont());
  UI::UISystem ui(*f.engine, renderer, fonts);
  Sdl::SdlImageDecoder decoder;
  Engine::MemoryPackagedData data;
  data.Add("splash/1.png", EncodeImage(64, 32, TwoBands(64, 32, {255, 220, 0, 255}, {0, 60, 255, 255})));
  Render::SpriteLibrary sprites(data, decoder, f.engine->Log());
  auto& world = f.engine->GetWorld();

  // 100 pixels per unit on the 480-pixel-high window.
  auto& camera = world.Create("Camera").Add<Render::Camera>();
  camera.SetOrthographicSize(2.4f);
  camera.SetBackgroundColor({0.1f, 0.2f, 0.4f, 1});
  auto& spriteObject = world.Create("Box");
  spriteObject.SetPosition({-2, -1, 0});
  auto& box = spriteObject.Add<Render::SpriteRenderer>();
  std::vector<uint8_t> red;
  for (int i = 0; i < 100 * 100; ++i) red.insert(red.end(), {230, 30, 30, 255});
  box.SetSprite(Render::Sprite::FromTexture(std::make_shared<const Render::Texture>(100, 100, red),
                                            Render::Sprite::PivotLowerLeft));

  auto& canvasObject = world.Create("Canvas");
  canvasObject.Add<UI::RectTransform>();
  canvasObject.Add<UI::Canvas>();
  auto& imageObject = world.Create("Picture", &canvasObject);
  imageObject.Add<UI::RectTransform>().Set({1, 0}, {1, 0}, {1, 0}, {-20, 20}, {128, 64});
  auto& image = imageObject.Add<UI::Image>();
  image.SetSprite(Render::Sprite::FromTexture(sprites.LoadTexture("splash/1.png"), Render::Sprite::PivotLowerLeft));
  auto& textObject = world.Create("Title", &canvasObject);
  textObject.Add<UI::RectTransform>().Set({0, 1}, {1, 1}, {0, 1}, {20, -20}, {-40, 60});
  auto& text = textObject.Add<UI::Text>();
  text.SetText("Hello, Hearthvale");
  text.SetFontSize(32);

  f.Step();
  std::string path = std::string(GAME_BINARY_DIR) + "/sdl_frame.png";
  ASSERT_TRUE(backend.SaveScreenshot(path));

  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::vector<uint8_t> bytes;
  for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(file);
  std::string error;
  auto shot = decoder.Decode(bytes, error);
  ASSERT_TRUE(shot.has_value()) << error;
  ASSERT_EQ(shot->Width, 640);
  ASSERT_EQ(shot->Height, 480);

  EXPECT_TRUE(Near(At(*shot, 10, 240), {26, 51, 102}));  // background
  // The sprite covers screen x 120..220, y 140..240 (bottom-up), i.e. rows 240..340 from the top.
  EXPECT_TRUE(Near(At(*shot, 170, 290), {230, 30, 30}));
  EXPECT_TRUE(Near(At(*shot, 170, 235), {26, 51, 102}));
  // The picture keeps its top band on top: screen y 20..84, yellow above blue.
  EXPECT_TRUE(Near(At(*shot, 556, 410), {255, 220, 0}));
  EXPECT_TRUE(Near(At(*shot, 556, 445), {0, 60, 255}));
  // Some of the text's white glyph pixels in its strip at the top.
  int white = 0;
  for (int y = 20; y < 80; ++y)
    for (int x = 20; x < 400; ++x)
      if (Near(At(*shot, x, y), {255, 255, 255})) ++white;
  EXPECT_GT(white, 100);
}
