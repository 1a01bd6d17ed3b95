#include <gtest/gtest.h>

#include "platform/render/IRenderPass.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlScreen.h"
#include "tests/platform/sdl/SdlFixture.h"

namespace {

// The SDL window under the dummy driver, drawn through a recording back end.
struct ScreenFixture : SdlFixture {
  Render::NullRenderBackend Output{{640, 480}};
  Render::Renderer TheRenderer{*engine, Output};
  Sdl::SdlScreen Screen{*Backend, TheRenderer, engine->Log()};
  std::shared_ptr<const Render::Texture> Picture = std::make_shared<const Render::Texture>(16, 24);
};

// Stands for the interface canvases, added after the screen's own pass.
struct LatePass final : Render::IRenderPass {
  void Draw(Render::Renderer& renderer, Engine::ScreenSize) override {
    Render::QuadDraw quad;
    quad.Texture = renderer.WhiteTexture();
    quad.Dest = {0, 0, 640, 480};
    renderer.Backend().DrawQuad(quad);
  }
};

}  // namespace

TEST(SdlScreen, FullScreenTakesTheDesktopAndGivesTheWindowBack) {
  ScreenFixture f;
  EXPECT_FALSE(f.Screen.IsFullScreen());
  ASSERT_TRUE(f.Screen.SetFullScreen(true));
  EXPECT_TRUE(f.Screen.IsFullScreen());
  EXPECT_EQ(SDL_GetWindowFlags(f.Backend->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
  ASSERT_TRUE(f.Screen.SetFullScreen(false));
  EXPECT_FALSE(f.Screen.IsFullScreen());
}

TEST(SdlScreen, AHardwareCursorIsSdlsColourCursorUntilTheSystemOneIsRestored) {
  ScreenFixture f;
  SDL_Cursor* before = SDL_GetCursor();
  // The hot spot is kept inside the picture.
  if (!f.Screen.SetHardwareCursor(*f.Picture, 3, 99)) {
    // The dummy driver has no cursors of its own: nothing changes, and the caller draws it instead.
    EXPECT_EQ(SDL_GetCursor(), before);
    GTEST_SKIP() << "no colour cursors on this video driver: " << SDL_GetError();
  }
  EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  EXPECT_FALSE(f.Screen.IsSoftwareCursor());
  // A picture without pixels cannot be one; the cursor stays.
  SDL_Cursor* current = SDL_GetCursor();
  EXPECT_FALSE(f.Screen.SetHardwareCursor(*Render::Texture::RenderTarget(16, 16), 0, 0));
  EXPECT_EQ(SDL_GetCursor(), current);
  f.Screen.RestoreSystemCursor();
  EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST(SdlScreen, ASoftwareCursorHidesTheSystemOneAndIsDrawnOverEverythingAtTheMouse) {
  ScreenFixture f;
  LatePass canvas;
  f.TheRenderer.AddPass(canvas);
  f.Screen.SetSoftwareCursor(f.Picture, {4, 2});
  EXPECT_TRUE(f.Screen.IsSoftwareCursor());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  f.MouseMove(100, 50);
  f.Step();
  ASSERT_TRUE(f.Input().MousePresent);
  Engine::Vec2 mouse = f.Input().MousePosition;
  const auto& frame = f.Output.LastFrame();
  ASSERT_EQ(frame.size(), 2u);
  const auto& cursor = frame.back().Quad;
  EXPECT_EQ(f.Output.TextureSize(cursor.Texture), (Engine::Vec2{16, 24}));
  // The hot spot, 4 pixels right of and 2 below the picture's top-left corner, is on the pointer.
  EXPECT_EQ(cursor.Dest, (Engine::Rect{mouse.x - 4, mouse.y + 2 - 24, 16, 24}));

  // No picture: the system cursor again, and nothing drawn for it.
  f.Screen.SetSoftwareCursor(nullptr, {0, 0});
  EXPECT_FALSE(f.Screen.IsSoftwareCursor());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  f.Step();
  EXPECT_EQ(f.Output.LastFrame().size(), 1u);
  f.TheRenderer.RemovePass(canvas);
}

TEST(SdlScreen, TheScreenSaverStartsAsTheSystemSetsItAndCanBeHeldOff) {
  // SDL's video start switches the screen saver off; the screen gives it back to the system.
  ScreenFixture f;
  EXPECT_TRUE(f.Screen.IsScreenSaverEnabled());
  EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
  f.Screen.SetScreenSaverEnabled(false);
  EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
  EXPECT_FALSE(f.Screen.IsScreenSaverEnabled());
  f.Screen.SetScreenSaverEnabled(true);
  EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
}
