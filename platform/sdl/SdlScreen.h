#pragma once
#include <limits>
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/IRenderPass.h"

struct SDL_Cursor;

namespace Engine {
class ILog;
}
namespace Render {
class Renderer;
class Texture;
}  // namespace Render

namespace Sdl {

class SdlBackend;

// The window's full-screen switch, the screen saver and the mouse cursor. A hardware cursor is SDL's colour cursor; a
// software cursor hides the system's and is drawn by the renderer at the mouse position, over
// everything else (it is the renderer's last pass).
class SdlScreen final : public Render::IRenderPass {
 public:
  static constexpr int CursorPassOrder = std::numeric_limits<int>::max();

  // The window and the renderer must outlive this. The screen saver starts as the system sets it
  // (SDL switches it off when its video starts).
  SdlScreen(SdlBackend& window, Render::Renderer& renderer, Engine::ILog& log);
  ~SdlScreen() override;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  // Full screen at the desktop's size, or back to the window. False (logged) when SDL refuses.
  bool SetFullScreen(bool fullScreen);
  bool IsFullScreen() const;

  // On, the screen sleeps as the system's setting says; off, it stays lit while the game runs.
  void SetScreenSaverEnabled(bool enabled);
  bool IsScreenSaverEnabled() const;

  // SDL's colour cursor from the texture's pixels, pointing `hotX`, `hotY` pixels from its top-left
  // (kept inside the picture). False (logged) when SDL cannot make one; the cursor stays as it was.
  bool SetHardwareCursor(const Render::Texture& texture, int hotX, int hotY);
  // The picture drawn at the mouse position, its hot spot (pixels from its top-left) on the pointer.
  void SetSoftwareCursor(std::shared_ptr<const Render::Texture> texture, Engine::Vec2 hotSpot);
  // The system's own cursor, shown.
  void RestoreSystemCursor();
  bool IsSoftwareCursor() const { return _software != nullptr; }

  // Draws the software cursor, if any.
  void Draw(Render::Renderer& renderer, Engine::ScreenSize screen) override;

 private:
  void FreeColorCursor();

  SdlBackend& _window;
  Render::Renderer& _renderer;
  Engine::ILog& _log;
  SDL_Cursor* _colorCursor = nullptr;
  std::shared_ptr<const Render::Texture> _software;
  Engine::Vec2 _softwareHotSpot;
};

}  // namespace Sdl
