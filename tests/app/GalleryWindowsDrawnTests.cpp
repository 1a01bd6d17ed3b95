// The windows gallery scene ("game --scene windows") in a real window: the SDL back end draws it
// under SDL's dummy video driver and takes its input from SDL's event queue, so each gallery button
// is pressed by a left mouse click as the desktop player gives one, and the frame read back shows
// that window's panel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/FrameReadBack.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"
#include "windows/WindowManager/WindowManager.h"
#include "windows/demo/GalleryWindows.h"

namespace {

using LevelPlay::Hex;
using LevelPlay::Near;

// The packaged data in a 1280×720 window: drawn by the SDL back end, with the window's own events
// as the engine's input.
struct SdlGallery {
  // Must stay the first member: members are made in declaration order, and SDL has to find the
  // dummy driver variables when Window is made.
  LevelPlay::SdlPackagedGame::DummyDrivers Drivers;
  Sdl::SdlBackend Window{LevelPlay::SdlPackagedGame::Config()};
  Engine::Log Log;
  Sdl::SdlRenderBackend Drawing{Window, Log};
  Engine::FolderPackagedData Data{FrameTest::BuiltContent::Get().Data().string()};
  Sdl::SdlFontEngine Fonts{Data, Log};
  Sdl::SdlImageDecoder Decoder;
  Storage::MemoryPlayerPrefs Prefs;
  // Must stay the last member. Options() hands out the addresses of members above, which therefore
  // have to exist already, and the world is destroyed before them.
  FrameTest::FrameTestWorld World{Options()};

  FrameTest::WorldOptions Options() {
    FrameTest::WorldOptions options;
    options.DataFolder = FrameTest::BuiltContent::Get().Data().string();
    options.ContentDelivery = true;
    options.WithDrawing = true;
    options.DrawTo = &Drawing;
    options.Fonts = &Fonts;
    options.Decoder = &Decoder;
    options.Prefs = &Prefs;
    // The SDL window is also the engine's platform, which is how events pushed into SDL's queue
    // become its input.
    options.Platform = &Window;
    return options;
  }

  // A left click at a screen point (pixels from the lower-left corner): the pointer moves there and
  // the button goes down in one frame and up in the next, through SDL's event queue.
  void Click(Engine::Vec2 at) {
    const int x = static_cast<int>(at.x);
    // SDL counts rows from the top and `at` from the bottom: in a window 720 high, 0 becomes 719
    // and 719 becomes 0.
    const int y = LevelPlay::SdlPackagedGame::Config().Height - 1 - static_cast<int>(at.y);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(Window.Window());
    motion.motion.x = x;
    motion.motion.y = y;
    // SDL copies the event into its queue, so a local is enough. Pushed before the press, the move
    // has the pointer in place when the button goes down.
    SDL_PushEvent(&motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = motion.motion.windowID;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.clicks = 1;
    press.button.x = x;
    press.button.y = y;
    SDL_PushEvent(&press);
    // Without a step here the press and the release would arrive in the same frame.
    World.Step();
    // Copying the press keeps the window, button and position, so the release lands where the
    // press did.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    SDL_PushEvent(&release);
    World.Step();
  }

  LevelPlay::CapturePass Frame(const std::string& keep) {
    LevelPlay::CapturePass capture(Drawing);
    capture.SavePath = std::string(APP_SCREENSHOT_DIR) + "/" + keep;
    std::filesystem::create_directories(APP_SCREENSHOT_DIR);
    // The step fills in Shot on this very local, so the renderer works on the object itself and
    // the pass has to be removed before the function returns.
    World.renderer->AddPass(capture, 1000);
    // The pass clears this flag when it first draws, so it reads the screen once. It has to be set
    // before the step.
    capture.Armed = true;
    World.Step();
    World.renderer->RemovePass(capture);
    if (!capture.Shot) throw std::logic_error("the frame could not be read back");
    return capture;
  }
};

// `canvas` has to be the one that `element` is laid out on, as it turns the world point into the
// screen pixels that Click expects. A rect at x 100 with width 40 gives 120.
Engine::Vec2 ScreenMiddle(const UI::Canvas& canvas, const Engine::GameObject& element) {
  const Engine::Rect r = element.Get<UI::RectTransform>()->WorldRect();
  return canvas.WorldToScreen({r.x + r.width / 2, r.y + r.height / 2, 0});
}

TEST(GalleryWindowsDrawn, EachGalleryButtonClickedWithTheMouseShowsItsWindowsPanelInTheDrawnFrame) {
  // Checked before the gallery is made, because its members open the built data folder.
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  SdlGallery gallery;
  auto& world = gallery.World;
  world.engine->Scenes().LoadSceneAsync("windows", Engine::LoadSceneMode::Single);
  // The scene loads asynchronously, so the world is stepped until the container exists. The limit
  // is a number of frames, not seconds.
  ASSERT_TRUE(world.RunUntil([&] { return world.contexts->ApplicationContainer() != nullptr; }, 10));
  Engine::GameObject* buttonsRoot = nullptr;
  ASSERT_TRUE(world.RunUntil([&] {
    buttonsRoot = world.engine->GetWorld().FindByName("GalleryButtonsCanvas", true);
    return buttonsRoot && buttonsRoot->Find("Buttons/DialogueWindow");
  }, 60)) << "the gallery with its buttons" << [&] {
    // Evaluated only if the assertion fails, and puts the whole engine log into its message.
    std::string log;
    for (const auto& entry : world.Log->Entries()) log += entry.Text + "\n";
    return log;
  }();
  world.Step(5);
  Engine::GameObject* galleryCanvas = world.engine->GetWorld().FindByName("GalleryCanvas", true);
  ASSERT_NE(galleryCanvas, nullptr);
  // Looked up again after the five steps, so that the pointer does not refer to an object removed
  // in the meantime.
  buttonsRoot = world.engine->GetWorld().FindByName("GalleryButtonsCanvas", true);
  ASSERT_NE(buttonsRoot, nullptr) << "the gallery outlives the start of the run";
  const UI::Canvas& buttonsCanvas = *buttonsRoot->Get<UI::Canvas>();
  auto& windows = world.Windows();

  // Where each window's panel is and the colour of its art.
  struct Panel {
    const char* Type;
    const char* Path;
    // Fractions of the art's rect from its lower-left corner: 0.04 and 0.5 on a panel 500 wide
    // mean 20 from the left edge, half way up.
    float U, V;
    unsigned Colour;
  };
  // Row i is compared with gallery entry i, so a new gallery window needs its row at the same
  // position.
  const std::vector<Panel> panels = {
      {"ComingSoonWindow", "Panel", 0.04f, 0.5f, 0xf0e2bc},   {"UpdateWindow", "Panel", 0.04f, 0.5f, 0xf0e2bc},
      {"NetworkErrorWindow", "Panel", 0.04f, 0.5f, 0xe8d8b0}, {"LoadingPackWindow", "Panel", 0.04f, 0.5f, 0xe8d8b0},
      {"GenericPopupWindow", "Panel", 0.04f, 0.5f, 0xf0e2bc}, {"ChestStarWindow", "Panel", 0.04f, 0.5f, 0xe8d8b0},
      {"ChestLevelWindow", "Panel", 0.04f, 0.5f, 0xe8d8b0},   {"CabinetConfirmWindow", "Panel", 0.04f, 0.5f, 0xdcc89c},
      {"WallpaperBonusWindow", "Panel", 0.04f, 0.5f, 0xc8d8e8}, {"WallpaperConfirmWindow", "Panel", 0.04f, 0.5f, 0xf0e2bc},
      {"BuyBonusWindow", "Panel", 0.04f, 0.5f, 0xe6d6ae},     {"BuyBoosterWindow", "Panel", 0.04f, 0.5f, 0xe6d6ae},
      {"UnlockBoosterWindow", "Panel", 0.04f, 0.5f, 0xe6d6ae}, {"NotLifeWindow", "Panel", 0.04f, 0.5f, 0xf0d8d0},
      {"DialogueWindow", "Bubble/Back", 0.3f, 0.85f, 0xfff8e8},
  };
  const auto entries = Game::UI::Windows::Demo::GalleryWindows();
  // Also keeps panels[i] in range in the loop below.
  ASSERT_EQ(entries.size(), panels.size()) << "a panel for every gallery window";
  {
    const auto capture = gallery.Frame("gallery-buttons.png");
    const LevelPlay::Frame frame(*capture.Shot, *galleryCanvas->Get<UI::Canvas>());
    EXPECT_TRUE(Near(frame.At(*galleryCanvas, 0.6f, 0.5f), {41, 51, 66}, "the gallery's background"));
    // Nothing is open before the first click, so a window found later was opened by one.
    EXPECT_TRUE(windows.OpenedWindows.empty());
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const Panel& panel = panels[i];
    SCOPED_TRACE(panel.Type);
    ASSERT_EQ(entries[i].Type, panel.Type);
    Engine::GameObject* button = buttonsRoot->Find(std::string("Buttons/") + panel.Type);
    ASSERT_NE(button, nullptr) << "the gallery's button";
    gallery.Click(ScreenMiddle(buttonsCanvas, *button));
    world.Step(20);  // past the fade-in
    // From the second round on, the click is made with the previous window still open, so a count
    // of 1 shows that it was closed.
    ASSERT_EQ(windows.OpenedWindows.size(), 1u) << "the window before was put away";
    Engine::GameObject* shown = windows.TopWindowObject();
    ASSERT_NE(shown, nullptr);
    // Only the start of the name has to match, so the object may carry a suffix.
    EXPECT_EQ(shown->Name().rfind(panel.Type, 0), 0u) << shown->Name();
    Engine::GameObject* art = shown->Find(panel.Path);
    ASSERT_NE(art, nullptr) << panel.Path;
    const auto capture = gallery.Frame(std::string("gallery-") + panel.Type + ".png");
    const UI::Canvas* canvas = nullptr;
    // Takes the nearest canvas, starting at the window itself and going up through its parents,
    // because the art's rect must be converted by the canvas it belongs to.
    for (Engine::GameObject* o = shown; o && !canvas; o = o->Parent()) canvas = o->Get<UI::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // Keeps only references, so `capture` has to stay in scope while pixels are read.
    const LevelPlay::Frame frame(*capture.Shot, *canvas);
    // Near allows 40 per channel. 0xf0e2bc is 240,226,188 and 0xe8d8b0 is 232,216,176, so either
    // would pass for the other; the name check above tells such windows apart. The dark
    // background, 41,51,66, is far outside the range.
    EXPECT_TRUE(Near(frame.At(*art, panel.U, panel.V), Hex(panel.Colour), "the panel"));
  }
}

}  // namespace
