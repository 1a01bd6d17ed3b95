#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/sdl/SdlInput.h"

struct SDL_Window;

namespace Sdl {

struct WindowConfig {
  std::string Title = "Hearthvale";
  int Width = 1280;
  int Height = 720;
  bool Resizable = true;
};

// The desktop platform: SDL's window and event pump. Each frame it fills the input snapshot, asks the
// engine to quit on SDL_QUIT, reports minimise/restore and background/foreground as application
// pause, and reports drawable size changes. Runs under SDL's dummy video driver too.
class SdlBackend final : public Engine::IPlatformBackend {
 public:
  // Initialises SDL (video, events, game controllers) and opens the window; throws std::runtime_error
  // with SDL's message when either fails.
  explicit SdlBackend(WindowConfig config = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void PumpEvents(Engine::Engine& engine, Engine::InputSnapshot& snapshot) override;
  bool IsHeadless() const override { return false; }

  SDL_Window* Window() const { return _window; }
  // The window's size in pixels (not points).
  Engine::ScreenSize DrawableSize() const;

 private:
  void SetPaused(Engine::Engine& engine, bool paused);
  void UpdateGeometry();

  SDL_Window* _window = nullptr;
  SdlInput _input;
  bool _paused = false;
  bool _sizeReported = false;
};

}  // namespace Sdl

namespace Sdl {

// The device's first preferred language as "ll" or "ll_CC"; empty when SDL does not know it.
std::string PreferredLanguageCode();

}  // namespace Sdl

namespace Sdl {

// The user's data folder for this game (SDL's preference path); empty when SDL cannot give one.
std::string PrefPath(const char* organisation, const char* application);

}  // namespace Sdl
