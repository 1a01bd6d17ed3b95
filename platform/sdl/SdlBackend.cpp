/*
 * Owns SDL's lifetime and the window, and turns SDL's event queue into engine calls and one input
 * snapshot per pump. Window and application events are handled here; the rest goes to the input
 * object between its frame start and end. Geometry is passed on at construction and at each size
 * change, so pointer positions match the drawable.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <stdexcept>

namespace Sdl {

SdlBackend::SdlBackend(WindowConfig config) {
  // Touches arrive as fingers only; the mouse stands in for finger 0 by our own mapping, not SDL's.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (config.Resizable ? SDL_WINDOW_RESIZABLE : 0);
  _window = SDL_CreateWindow(config.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.Width,
                             config.Height, flags);
  if (!_window) {
    // The message is copied first, because SDL_Quit may clear it. SDL is shut down by hand here
    // since the destructor does not run when a constructor throws.
    std::string error = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("SDL could not open a window: " + error);
  }
  UpdateGeometry();
}

SdlBackend::~SdlBackend() {
  // The window goes before SDL_Quit, which shuts down the video system it belongs to.
  SDL_DestroyWindow(_window);
  SDL_Quit();
}

Engine::ScreenSize SdlBackend::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(_window, &w, &h);
  return {w, h};
}

void SdlBackend::UpdateGeometry() {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  auto pixels = DrawableSize();
  _input.SetGeometry(w, h, pixels.Width, pixels.Height);
}

void SdlBackend::SetPaused(Engine::Engine& engine, bool paused) {
  // Several events can report the same state, such as the two background events below; the engine
  // hears of a change once.
  if (_paused == paused) return;
  _paused = paused;
  engine.NotifyApplicationPause(paused);
}

void SdlBackend::PumpEvents(Engine::Engine& engine, Engine::InputSnapshot& snapshot) {
  // The constructor has no engine to tell, so the first pump reports the starting size.
  if (!_sizeReported) {
    _sizeReported = true;
    engine.NotifyScreenSize(DrawableSize());
  }
  _input.BeginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        engine.RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED: SetPaused(engine, true); break;
          case SDL_WINDOWEVENT_RESTORED: SetPaused(engine, false); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateGeometry();
            engine.NotifyScreenSize(DrawableSize());
            break;
          // The release may never reach this window once focus or pointer is gone, so open touches
          // are cancelled rather than left held.
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_LEAVE:
            _input.CancelTouches();
            break;
          default: break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        _input.CancelTouches();
        SetPaused(engine, true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(engine, false);
        break;
      default:
        _input.Handle(e);
        break;
    }
  }
  // Taken after the queue is empty, so the snapshot covers the events of this pump.
  snapshot = _input.EndFrame();
}

}  // namespace Sdl

namespace Sdl {

std::string PreferredLanguageCode() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string code;
  // SDL ends the list with an entry whose language is null, so an empty list is caught here too.
  // Language "en" with country "US" gives "en_US"; without a country it stays "en".
  if (locales && locales[0].language) {
    code = locales[0].language;
    if (locales[0].country) code += std::string("_") + locales[0].country;
  }
  SDL_free(locales);
  return code;
}

}  // namespace Sdl

namespace Sdl {

std::string PrefPath(const char* organisation, const char* application) {
  char* path = SDL_GetPrefPath(organisation, application);
  // Copied into a string before SDL's buffer is freed; a null path becomes an empty string.
  std::string result = path ? path : "";
  SDL_free(path);
  return result;
}

}  // namespace Sdl
