#pragma once

namespace Engine {
class ITime;
}

namespace Game::Helpers {

// A countdown of `count` periods, ticked with the frame time. count > 0: that many periods are
// left; 0: finished; < 0: endless. Allocates nothing.
class Timer {
 public:
  // `time` (optional, must outlive the timer) supplies this frame's delta for Tick(dt < 0).
  Timer(float timeout, int count, const Engine::ITime* time = nullptr);

  // Advances by dt seconds; dt < 0 means this frame's DeltaTime (0 without a time source).
  // True when a period ended on this tick, and on every tick once finished. The overshoot past
  // zero is added to the next period.
  bool Tick(float dt);
  // New period, full remaining time and the count given at construction.
  void Restart(float timeout);
  // 1 - remaining / period; 1 for a period of 0 or less.
  float Progress() const;
  // Seconds left in the current period.
  float GetRest() const;
  // Takes `time` seconds off the current period (a negative value lengthens it).
  void Append(float time);

 private:
  const Engine::ITime* _time;
  int _defaultCount;
  int _count;
  float _maxTimeout;
  float _timeout;
};

}  // namespace Game::Helpers
