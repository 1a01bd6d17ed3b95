#pragma once
// A frame drawn by the SDL back end, read back for the tests that look at what the player sees:
// the pass that reads (and keeps) the screen, and its pixels by an element's screen rect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/core/World.h"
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
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"

namespace LevelPlay {

struct Rgb {
  int r, g, b;
};
inline Rgb Hex(unsigned value) { return {int(value >> 16 & 255), int(value >> 8 & 255), int(value & 255)}; }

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

// The pixel at a screen point, in pixels from the screen's lower-left corner (as the cameras and the
// touches count them), clamped to the screen.
inline Rgb PixelAt(const Render::DecodedImage& image, Engine::Vec2 p) {
  const int x = std::clamp(static_cast<int>(p.x), 0, image.Width - 1);
  const int row = std::clamp(image.Height - 1 - static_cast<int>(p.y), 0, image.Height - 1);
  const uint8_t* px = image.Rgba.data() + (static_cast<size_t>(row) * image.Width + x) * 4;
  return {px[0], px[1], px[2]};
}

class Frame {
 public:
  Frame(const Render::DecodedImage& image, const UI::Canvas& canvas) : _image(image), _canvas(canvas) {}
  // The pixel at (u, v) of the element's rect (0..1 from its lower-left corner).
  Rgb At(const Engine::GameObject& element, float u, float v) const {
    const Engine::Rect world = element.Get<UI::RectTransform>()->WorldRect();
    return PixelAt(_image, _canvas.WorldToScreen({world.x + world.width * u, world.y + world.height * v, 0}));
  }

 private:
  const Render::DecodedImage& _image;
  const UI::Canvas& _canvas;
};

inline ::testing::AssertionResult Near(Rgb seen, Rgb expected, const char* what) {
  const int tolerance = 40;
  if (std::abs(seen.r - expected.r) <= tolerance && std::abs(seen.g - expected.g) <= tolerance &&
      std::abs(seen.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << ": saw " << seen.r << "," << seen.g << "," << seen.b << ", expected "
                                       << expected.r << "," << expected.g << "," << expected.b;
}

// The packaged game (the content built for the tests) drawn by the SDL back end into a 1280×720
// window under SDL's dummy video and audio drivers. Make it once BuiltContent is known to be built.
struct SdlPackagedGame {
  struct DummyDrivers {
    DummyDrivers() {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
  } Drivers;
  Sdl::SdlBackend Window{Config()};
  Engine::Log Log;
  Sdl::SdlRenderBackend Drawing{Window, Log};
  Engine::FolderPackagedData Data{FrameTest::BuiltContent::Get().Data().string()};
  Sdl::SdlFontEngine Fonts{Data, Log};
  Sdl::SdlImageDecoder Decoder;
  TempFolder Prefs;
  PackagedGame Game{FrameTest::BuiltContent::Get().Data(), Prefs.Path(), [this](FrameTest::WorldOptions& options) {
                      options.DrawTo = &Drawing;
                      options.Fonts = &Fonts;
                      options.Decoder = &Decoder;
                    }};

  static Sdl::WindowConfig Config() {
    Sdl::WindowConfig config;
    config.Width = 1280;
    config.Height = 720;
    return config;
  }
  // Steps one frame and reads what it drew, keeping it as the PNG `savePath` (made with its folder).
  CapturePass CaptureFrame(const std::string& savePath) {
    CapturePass capture(Drawing);
    capture.SavePath = savePath;
    std::filesystem::create_directories(std::filesystem::path(savePath).parent_path());
    auto& world = Game.World();
    world.renderer->AddPass(capture, 1000);
    capture.Armed = true;
    world.Step();
    world.renderer->RemovePass(capture);
    return capture;
  }
};

// A shipped level started from its stand on the map and in play in that window, with a finger on it, for the
// tests that click and drag through a level as a player does.
struct SdlLevelInPlay {
  SdlPackagedGame Sdl;
  LevelTapper Finger{Sdl.Game.World(), {}};

  // True once the level is in play.
  bool Start(int level) {
    if (!FrameTest::BuiltContent::Get().Ok()) return false;
    return Sdl.Game.BootToMenu() && Sdl.Game.StartLevel(level) && Finger.StartPlay();
  }
  FrameTest::FrameTestWorld& World() { return Sdl.Game.World(); }
  Engine::GameObject& Object(const std::string& name) {
    auto* object = World().engine->GetWorld().FindByName(name, true);
    if (!object) throw std::logic_error("the level has no " + name);
    return *object;
  }
  template <typename T>
  T& Facade(const std::string& name) {
    auto* facade = Object(name).Get<T>();
    if (!facade) throw std::logic_error(name + " is not of that kind");
    return *facade;
  }
  // One frame stepped, drawn and read back, kept as screenshots/`keep` (`folder` is that folder).
  CapturePass Frame(const std::string& folder, const std::string& keep) {
    CapturePass capture = Sdl.CaptureFrame(folder + "/" + keep);
    if (!capture.Shot) throw std::logic_error("the frame could not be read back");
    return capture;
  }
  // Frames at 30 a second until `done` holds; false when it still does not after `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    return World().RunUntil(done, static_cast<int>(seconds * 30));
  }
};

}  // namespace LevelPlay
