// Packaged pictures into textures and sprites, decoded by the SDL image reader the game uses.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "hud/LogoLoader/LogoLoader.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlImageDecoder.h"

namespace {

using Game::UI::LogoLoader;

// Packaged files held in memory.
class Files final : public Engine::IPackagedData {
 public:
  // The transparent comparator lets find take a string_view directly, without building a
  // std::string for each lookup.
  std::map<std::string, std::vector<uint8_t>, std::less<>> Content;
  std::string RootPath() const override { return "memory"; }
  bool Exists(std::string_view path) const override { return Content.find(path) != Content.end(); }
  // A missing file is nullopt and an empty file is an empty vector, so callers can tell the two
  // apart.
  std::optional<std::vector<uint8_t>> ReadBytes(std::string_view path) const override {
    auto it = Content.find(path);
    if (it == Content.end()) return std::nullopt;
    return it->second;
  }
  std::vector<std::string> List(std::string_view, std::string_view) const override { return {}; }
};

// If the file can't be opened the stream reads as already ended and the result is an empty vector,
// not an error. That is why the first test asserts the content is not empty before decoding it.
std::vector<uint8_t> Logo() {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/hud/data/logo.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Members are initialised in the order they are declared, so Sources must stay below Data, Decoder
// and Log, from which it is built. Sink is shared with the log, which lets a test read the
// captured entries after the loader has written them.
struct LoaderKit {
  Files Data;
  Sdl::SdlImageDecoder Decoder;
  std::shared_ptr<Engine::CapturingLogSink> Sink = std::make_shared<Engine::CapturingLogSink>();
  Engine::Log Log;
  LogoLoader::Sources Sources{Data, Decoder, Log};
  LoaderKit() { Log.AddSink(Sink); }
};

TEST(LogoLoader, APictureBecomesATextureOfItsSizeWithTheWrapAndMipmapsAskedFor) {
  LoaderKit kit;
  kit.Data.Content["logo/logo.png"] = Logo();
  ASSERT_FALSE(kit.Data.Content["logo/logo.png"].empty());
  struct Case {
    bool Repeat, MipMap;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    // The last argument is 64, below both sides of the 256 by 128 picture, so a limit that was
    // applied would show in the width and height.
    auto texture = LogoLoader::LoadTexturePNG(kit.Sources, "logo/logo.png", LogoLoader::TextureFormat::RGBA32, c.Repeat,
                                              c.MipMap, true, 64);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->Height(), 128) << "the size limit changes nothing";
    EXPECT_EQ(texture->Wrap(), c.Repeat ? Render::WrapMode::Repeat : Render::WrapMode::Clamp);
    EXPECT_EQ(texture->HasMipMaps(), c.MipMap);
  }
  auto sprite = LogoLoader::GetSprite(kit.Sources, "logo/logo.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->TextureRect().width, 256);
  EXPECT_EQ(sprite->TextureRect().height, 128);
  EXPECT_EQ(sprite->Pivot(), (Engine::Vec2{0, 0}));
  EXPECT_EQ(sprite->PixelsPerUnit(), 100);
  // The raw bytes come back undecoded, so their count equals the size of the packed file, not
  // width times height times four.
  EXPECT_EQ(LogoLoader::LoadBytes(kit.Data, "logo/logo.png")->size(), kit.Data.Content["logo/logo.png"].size());
}

TEST(LogoLoader, AMissingFileGivesNothingAndBytesThatDoNotDecodeGiveNothingWithAWarning) {
  LoaderKit kit;
  kit.Data.Content["logo/broken.png"] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  EXPECT_EQ(LogoLoader::GetSprite(kit.Sources, "logo/none.png"), nullptr);
  EXPECT_FALSE(LogoLoader::LoadBytes(kit.Data, "logo/none.png"));
  // Checked before the broken picture is loaded: a missing file stays silent, so the one entry
  // found later must come from the failed decode.
  EXPECT_TRUE(kit.Sink->Entries().empty());
  EXPECT_EQ(LogoLoader::GetSprite(kit.Sources, "logo/broken.png"), nullptr);
  // An assertion rather than an expectation, because the lines after it index the first entry.
  ASSERT_EQ(kit.Sink->Entries().size(), 1u);
  EXPECT_EQ(kit.Sink->Entries()[0].Level, Engine::LogLevel::Warning);
  EXPECT_NE(kit.Sink->Entries()[0].Text.find("logo/broken.png"), std::string::npos);
}

}  // namespace
