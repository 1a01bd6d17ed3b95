// Level 0 in play drawn by the SDL back end under SDL's dummy video driver: the frame read back shows
// the HUD over the level, each element's pictures inside its screen rect; the frame is kept as
// screenshots/level0-hud.png in the build folder. Taps go through the headless input, as in the
// other packaged-game tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "hud/Canvases/TemplateParts.h"
#include "platform/core/PackagedData.h"
#include "platform/render/IRenderPass.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlFontEngine.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/hud/HudWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"

namespace {

struct Rgb {
  int r, g, b;
};
Rgb Hex(unsigned value) { return {int(value >> 16 & 255), int(value >> 8 & 255), int(value & 255)}; }

// Reads the screen at the end of the frame's drawing, before it is presented.
struct CapturePass final : Render::IRenderPass {
  explicit CapturePass(Sdl::SdlRenderBackend& backend) : Backend(backend) {}
  void Draw(Render::Renderer&, Engine::ScreenSize) override {
    if (!Armed) return;
    Armed = false;
    Shot = Backend.ReadPixels();
    if (!SavePath.empty()) Saved = Backend.SaveScreenshot(SavePath);
  }
  Sdl::SdlRenderBackend& Backend;
  bool Armed = false;
  std::string SavePath;
  bool Saved = false;
  std::optional<Render::DecodedImage> Shot;
};

class Frame {
 public:
  Frame(const Render::DecodedImage& image, const UI::Canvas& canvas) : _image(image), _canvas(canvas) {}
  // The pixel at (u, v) of the element's rect (0..1 from its lower-left corner).
  Rgb At(const Engine::GameObject& element, float u, float v) const {
    const Engine::Rect world = element.Get<UI::RectTransform>()->WorldRect();
    const Engine::Vec2 p = _canvas.WorldToScreen({world.x + world.width * u, world.y + world.height * v, 0});
    const int x = std::clamp(static_cast<int>(p.x), 0, _image.Width - 1);
    const int row = std::clamp(_image.Height - 1 - static_cast<int>(p.y), 0, _image.Height - 1);
    const uint8_t* px = _image.Rgba.data() + (static_cast<size_t>(row) * _image.Width + x) * 4;
    return {px[0], px[1], px[2]};
  }

 private:
  const Render::DecodedImage& _image;
  const UI::Canvas& _canvas;
};

::testing::AssertionResult Near(Rgb seen, Rgb expected, const char* what) {
  const int tolerance = 40;
  if (std::abs(seen.r - expected.r) <= tolerance && std::abs(seen.g - expected.g) <= tolerance &&
      std::abs(seen.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << ": saw " << seen.r << "," << seen.g << "," << seen.b << ", expected "
                                       << expected.r << "," << expected.g << "," << expected.b;
}

TEST(HudLevel0Window, ShowsTheTimeBarStarsClockAndBothStripsWithTheirCaptions) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  Sdl::WindowConfig config;
  config.Width = 1280;
  config.Height = 720;
  Sdl::SdlBackend window(config);
  Engine::Log log;
  Sdl::SdlRenderBackend drawing(window, log);
  Engine::FolderPackagedData data(built.Data().string());
  Sdl::SdlFontEngine fonts(data, log);
  Sdl::SdlImageDecoder decoder;
  TempFolder prefs;
  LevelPlay::PackagedGame game(built.Data(), prefs.Path(), [&](FrameTest::WorldOptions& options) {
    options.DrawTo = &drawing;
    options.Fonts = &fonts;
    options.Decoder = &decoder;
  });
  ASSERT_TRUE(game.BootToMenu());
  ASSERT_TRUE(game.StartLevel(0));
  LevelPlay::LevelTapper finger(game.World(), {});
  ASSERT_TRUE(finger.StartPlay());
  game.World().Step(3);

  CapturePass capture(drawing);
  capture.SavePath = std::string(HUD_SCREENSHOT_DIR) + "/level0-hud.png";
  std::filesystem::create_directories(HUD_SCREENSHOT_DIR);
  game.World().renderer->AddPass(capture, 1000);
  capture.Armed = true;
  game.World().Step();
  game.World().renderer->RemovePass(capture);
  ASSERT_TRUE(capture.Shot.has_value()) << "the frame could not be read back";
  EXPECT_TRUE(capture.Saved);

  auto& level = game.Level();
  Engine::GameObject& canvas = level.Resolve<Game::UI::UIGameCanvas>().GetGameObject();
  Frame frame(*capture.Shot, *canvas.Get<UI::Canvas>());
  auto node = [&](const char* path) -> Engine::GameObject& {
    Engine::GameObject* found = canvas.Find(path);
    if (!found) throw std::logic_error(path);
    return *found;
  };
  const std::string display = "VerticalScalarCanvas/Safe/TimeDisplay/";
  // Time left almost in full: the bar's fill reaches nearly to its right end, the arrow rides it.
  EXPECT_TRUE(Near(frame.At(node((display + "ProgressBar").c_str()), 0.1f, 0.5f), Hex(0x58b848), "bar fill, left"));
  EXPECT_TRUE(Near(frame.At(node((display + "ProgressBar").c_str()), 0.9f, 0.5f), Hex(0x58b848), "bar fill, right"));
  EXPECT_TRUE(Near(frame.At(node((display + "Arrow").c_str()), 0.5f, 0.3f), Hex(0xf04030), "arrow"));
  EXPECT_TRUE(Near(frame.At(node((display + "GoldStar").c_str()), 0.5f, 0.5f), Hex(0xf0c020), "gold marker"));
  EXPECT_TRUE(Near(frame.At(node((display + "SilverStar").c_str()), 0.5f, 0.5f), Hex(0xd0d8e0), "silver marker"));
  EXPECT_TRUE(Near(frame.At(node((display + "Clock").c_str()), 0.3f, 0.3f), Hex(0xf4f0e0), "clock face"));

  auto* slot = node("Static/SafeHorizontal/ResourceDisplay").GetChild(0);
  ASSERT_NE(slot, nullptr) << "no stock counter";
  EXPECT_TRUE(Near(frame.At(*slot, 0.5f, 0.93f), Hex(0xe8d8b0), "stock counter background"));
  auto* icon = Game::UI::FindNamed<UI::Image>(*slot, "Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(Near(frame.At(icon->GetGameObject(), 0.5f, 0.15f), Hex(0xd9822b), "food icon"));
  EXPECT_EQ(HudTest::TextOf(slot->GetInChildren<UI::Text>(true)), "2");
  auto* goal = node("Static/SafeHorizontal/GoalDisplay").GetChild(0);
  ASSERT_NE(goal, nullptr) << "no goal slot";
  EXPECT_TRUE(Near(frame.At(*goal, 0.5f, 0.93f), Hex(0xd8c8e8), "goal slot background"));
  auto* goalIcon = Game::UI::FindNamed<UI::Image>(*goal, "Icon");
  ASSERT_NE(goalIcon, nullptr);
  EXPECT_TRUE(Near(frame.At(goalIcon->GetGameObject(), 0.5f, 0.15f), Hex(0xd9822b), "goal's food icon"));
  EXPECT_EQ(HudTest::TextOf(goal->GetInChildren<UI::Text>(true)), "10");
  EXPECT_TRUE(Near(frame.At(node("Static/ResourcesLabel"), 0.08f, 0.5f), Hex(0x8b5a2b), "stock caption"));
  EXPECT_TRUE(Near(frame.At(node("Static/GoalsLabel"), 0.08f, 0.5f), Hex(0x6a4aa0), "goals caption"));
}

}  // namespace
