#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Input.h"

union SDL_Event;

namespace Sdl {

// Turns SDL input events into the frame's input snapshot. The left mouse button is finger 0 (or the
// smallest free index), so touch code works on the desktop; SDL fingers take the smallest free index.
// A press and release inside one frame give Began in that frame and Ended in the next.
// Positions are drawable pixels, origin bottom-left, y up: the top pixel row is height − 1.
class SdlInput {
 public:
  // Window size in points and its drawable size in pixels (they differ on HiDPI screens).
  void SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  // Starts a frame: touches that ended or were cancelled last frame are gone.
  void BeginFrame();
  // Takes keyboard, mouse, finger, text and controller-button events; ignores everything else.
  void Handle(const SDL_Event& event);
  // Focus loss, going to the background or the pointer leaving the window.
  void CancelTouches();
  Engine::InputSnapshot EndFrame();

 private:
  struct Source {
    int64_t Device = 0;
    int64_t Finger = 0;
    friend bool operator==(Source, Source) = default;
  };
  struct Slot {
    int Index = 0;
    Source From;
    Engine::Vec2 Position;
    Engine::Vec2 Reported;  // where the last snapshot put it
    bool Began = false;
    bool Ended = false;
    bool EndNextFrame = false;
    bool CancelNextFrame = false;
    bool Canceled = false;
    bool Done = false;  // reported its end; freed at the next frame
    bool Released() const { return Ended || EndNextFrame || Canceled || CancelNextFrame || Done; }
  };
  Slot* Find(Source from);
  void Press(Source from, Engine::Vec2 at);
  void Move(Source from, Engine::Vec2 at);
  void Release(Source from, Engine::Vec2 at);
  Engine::Vec2 FromWindow(float x, float y) const;

  float _scaleX = 1, _scaleY = 1;
  int _windowWidth = 1, _windowHeight = 1;
  int _pixelHeight = 1;
  std::vector<Slot> _slots;
  std::set<int32_t> _keysHeld;
  bool _mouseHeld = false;
  bool _mousePresent = false;
  Engine::Vec2 _mousePosition;
  Engine::InputSnapshot _frame;
};

}  // namespace Sdl
