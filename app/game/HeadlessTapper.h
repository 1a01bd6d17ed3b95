#pragma once
#include <functional>
#include <string>

namespace Engine {
class Engine;
class HeadlessBackend;
}  // namespace Engine

namespace Game {

// The player's taps in a headless run, as touches through the headless back end: a tap on the
// button of a window that shows on top (the loading window's continue, the briefing's Play; never a
// Cancel, never a HUD control) or,
// with none showing, on the lower-left corner of the screen. While a window fades in or out it
// waits. One tap is a press in one frame and its release in the next; the taps come `gapFrames`
// apart.
class HeadlessTapper {
 public:
  HeadlessTapper(Engine::Engine& engine, std::function<void(const std::string&)> print, int gapFrames = 20);
  // Call once before each frame.
  void BeforeFrame();

 private:
  Engine::Engine& _engine;
  Engine::HeadlessBackend& _backend;
  std::function<void(const std::string&)> _print;
  int _gapFrames;
  int _wait = 0;
  bool _pressed = false;
  float _x = 0, _y = 0;
};

}  // namespace Game
