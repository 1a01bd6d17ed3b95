/*
 * Gathers SDL events into one snapshot per frame: the frame is begun, events are handled, then it
 * is ended. Mouse and fingers share a list of slots, keyed by device and finger, that live across
 * frames and carry each touch from press to its reported end. Ending a frame turns slot flags into
 * touch phases; beginning the next frees finished slots and brings up ends that were held back.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

namespace Sdl {

namespace {
// The mouse gets a device id no touch device has.
constexpr int64_t MouseDevice = std::numeric_limits<int64_t>::min();
}  // namespace

void SdlInput::SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // Sizes are kept at 1 or more, so a minimised window cannot cause a division by zero. A
  // 1280-point window with 2560 pixels gives a scale of 2.
  _windowWidth = std::max(windowWidth, 1);
  _windowHeight = std::max(windowHeight, 1);
  _scaleX = static_cast<float>(std::max(pixelWidth, 1)) / _windowWidth;
  _scaleY = static_cast<float>(std::max(pixelHeight, 1)) / _windowHeight;
  _pixelHeight = std::max(pixelHeight, 1);
}

Engine::Vec2 SdlInput::FromWindow(float x, float y) const {
  // With 1440 pixels for 720 points, y 0 becomes 1439 and y 719 becomes 1. A finger on the very
  // bottom edge, y 720, would give -1 and is held at 0.
  float flipped = static_cast<float>(_pixelHeight - 1) - y * _scaleY;
  return {x * _scaleX, std::max(flipped, 0.0f)};
}

void SdlInput::BeginFrame() {
  // Finished slots go first; until now they kept their index, so it was not handed out again in
  // the frame that reported the end.
  std::erase_if(_slots, [](const Slot& s) { return s.Done; });
  for (auto& s : _slots) {
    s.Began = false;
    if (s.EndNextFrame) {
      s.EndNextFrame = false;
      s.Ended = true;
    }
    if (s.CancelNextFrame) {
      s.CancelNextFrame = false;
      s.Canceled = true;
    }
  }
  _frame = Engine::InputSnapshot{};
}

SdlInput::Slot* SdlInput::Find(Source from) {
  for (auto& s : _slots)
    if (s.From == from && !s.Released()) return &s;
  return nullptr;
}

void SdlInput::Press(Source from, Engine::Vec2 at) {
  if (Find(from)) return;  // a second down without an up
  // Takes the smallest index no slot holds: with 0 and 2 in use, the new touch gets 1.
  int index = 0;
  while (std::any_of(_slots.begin(), _slots.end(), [&](const Slot& s) { return s.Index == index; })) ++index;
  Slot slot;
  slot.Index = index;
  slot.From = from;
  slot.Position = at;
  slot.Reported = at;
  slot.Began = true;
  _slots.push_back(slot);
  _frame.AnyPressed = true;
}

void SdlInput::Move(Source from, Engine::Vec2 at) {
  // A source without an open slot is ignored, such as a mouse moving with no button down or a
  // touch already cancelled.
  if (auto* s = Find(from)) s->Position = at;
}

void SdlInput::Release(Source from, Engine::Vec2 at) {
  auto* s = Find(from);
  if (!s) return;
  s->Position = at;
  // Began must be seen first; the end follows in the next frame.
  if (s->Began) s->EndNextFrame = true;
  else s->Ended = true;
}

void SdlInput::CancelTouches() {
  for (auto& s : _slots) {
    if (s.Done) continue;
    // A cancel replaces an end that was still waiting, so the touch finishes once, as cancelled.
    s.EndNextFrame = false;
    // A touch that began in this frame is seen beginning first; the cancel follows next frame.
    if (s.Began)
      s.CancelNextFrame = true;
    else
      s.Canceled = true;
  }
}

void SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      // The set refuses a key it already holds, so a key counts as newly down once until it is
      // released.
      if (_keysHeld.insert(e.key.keysym.sym).second) _frame.KeysDown.push_back(e.key.keysym.sym);
      _frame.AnyPressed = true;
      break;
    case SDL_KEYUP:
      _keysHeld.erase(e.key.keysym.sym);
      _frame.KeysUp.push_back(e.key.keysym.sym);
      break;
    case SDL_TEXTINPUT:
      _frame.TextInput += e.text.text;
      break;
    case SDL_MOUSEMOTION:
      // Events SDL makes up from touches are skipped, or one finger would count twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      _mousePresent = true;
      _mousePosition = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      Move({MouseDevice, 0}, _mousePosition);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      _mousePresent = true;
      _mousePosition = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      _frame.AnyPressed = true;
      // Other buttons set AnyPressed but open no touch.
      if (e.button.button == SDL_BUTTON_LEFT) {
        _frame.MouseDown = true;
        _mouseHeld = true;
        Press({MouseDevice, 0}, _mousePosition);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      _mousePosition = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.button.button == SDL_BUTTON_LEFT) {
        _frame.MouseUp = true;
        _mouseHeld = false;
        Release({MouseDevice, 0}, _mousePosition);
      }
      break;
    case SDL_FINGERDOWN:
      // SDL gives finger positions as fractions of the window, so they are scaled to points before
      // the shared conversion: 0.5 of 1280 is 640.
      Press({e.tfinger.touchId, e.tfinger.fingerId}, FromWindow(e.tfinger.x * _windowWidth, e.tfinger.y * _windowHeight));
      break;
    case SDL_FINGERMOTION:
      Move({e.tfinger.touchId, e.tfinger.fingerId}, FromWindow(e.tfinger.x * _windowWidth, e.tfinger.y * _windowHeight));
      break;
    case SDL_FINGERUP:
      Release({e.tfinger.touchId, e.tfinger.fingerId},
              FromWindow(e.tfinger.x * _windowWidth, e.tfinger.y * _windowHeight));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_JOYBUTTONDOWN:
      _frame.AnyPressed = true;
      break;
    default:
      break;
  }
}

Engine::InputSnapshot SdlInput::EndFrame() {
  Engine::InputSnapshot snapshot = std::move(_frame);
  _frame = Engine::InputSnapshot{};
  // These last from frame to frame, so they are copied in here instead of being kept in the frame
  // that is reset.
  snapshot.MousePresent = _mousePresent;
  snapshot.MousePosition = _mousePosition;
  snapshot.MouseHeld = _mouseHeld;
  snapshot.KeysHeld.assign(_keysHeld.begin(), _keysHeld.end());

  std::vector<Slot*> order;
  for (auto& s : _slots)
    if (!s.Done) order.push_back(&s);
  // Slots stand in order of pressing, and a reused low index can come after a higher one.
  std::sort(order.begin(), order.end(), [](const Slot* a, const Slot* b) { return a->Index < b->Index; });
  for (auto* s : order) {
    Engine::Touch touch;
    touch.FingerId = s->Index;
    touch.Position = s->Position;
    touch.DeltaPosition = s->Position - s->Reported;
    touch.FromMouse = s->From.Device == MouseDevice;
    // The order decides when several flags hold: a cancel beats an end, and an end beats movement,
    // whose distance is still in the delta.
    if (s->Canceled) touch.Phase = Engine::TouchPhase::Canceled;
    else if (s->Began) {
      touch.Phase = Engine::TouchPhase::Began;
      // A touch that moved in its first frame shows its latest position but no movement.
      touch.DeltaPosition = {};
    } else if (s->Ended) touch.Phase = Engine::TouchPhase::Ended;
    else if (!(s->Position == s->Reported)) touch.Phase = Engine::TouchPhase::Moved;
    else touch.Phase = Engine::TouchPhase::Stationary;
    s->Reported = s->Position;
    // The slot stays until the next frame begins, so this end is reported once.
    if (s->Canceled || s->Ended) s->Done = true;
    snapshot.Touches.push_back(touch);
  }
  return snapshot;
}

}  // namespace Sdl
