/*
 * Runs the engine on SDL with a fixed clock and in-memory data, so that tests can feed it input as
 * real SDL events. The helpers fill in an event and put it on SDL's queue, where it waits until a
 * step lets the engine pump it. A test therefore pushes events, calls the step helper and then
 * reads the input snapshot.
 */
#pragma once
#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/PackagedData.h"
#include "platform/sdl/SdlBackend.h"

// An engine on the SDL back end under SDL's dummy video driver: a real event queue, no display.
// GAME_TEST_VIDEODRIVER names another driver for a look at a real window (x11 under xvfb-run).
struct SdlFixture {
  SdlFixture() {
    const char* driver = std::getenv("GAME_TEST_VIDEODRIVER");
    // Must be set before the back end starts SDL's video, which picks its driver from this
    // variable. An empty override counts as none.
    setenv("SDL_VIDEODRIVER", driver && *driver ? driver : "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(1.0 / 60);
    config.PackagedData = std::make_unique<Engine::MemoryPackagedData>();
    Sdl::WindowConfig window;
    window.Width = 640;
    window.Height = 480;
    auto backend = std::make_unique<Sdl::SdlBackend>(window);
    // The plain pointer is taken before ownership moves into the config and on to the engine, so
    // it is valid only while the engine lives.
    Backend = backend.get();
    config.Backend = std::move(backend);
    engine = std::make_unique<Engine::Engine>(std::move(config));
    Step();  // the first pump reports the window size
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->StepFrame();
  }
  const Engine::InputSnapshot& Input() const { return engine->Input(); }

  // SDL copies the event into its queue, so the local one may go out of scope.
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  void MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  // Only the position is filled in; the relative motion and button state stay zero.
  void MouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  // SDL gives finger positions as fractions of the window, so x 0.5 is pixel 320 of 640. The fixed
  // touch id places the fingers on one device, leaving the finger id to tell them apart.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  // Only the key code is set and the scancode stays zero, so code that reads scancodes would not
  // see this key.
  void Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    Push(e);
  }
  // Carries the window event's kind alone; its data fields stay zero, so a size event would report
  // no size.
  void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    Push(e);
  }

  Sdl::SdlBackend* Backend = nullptr;
  std::unique_ptr<Engine::Engine> engine;
};
