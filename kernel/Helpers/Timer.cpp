#include "kernel/Helpers/Timer.h"

#include "platform/core/Time.h"

namespace Game::Helpers {

Timer::Timer(float timeout, int count, const Engine::ITime* time)
    : _time(time), _defaultCount(count), _count(count), _maxTimeout(timeout), _timeout(timeout) {}

bool Timer::Tick(float dt) {
  if (dt < 0) dt = _time ? _time->DeltaTime() : 0.0f;
  if (_count == 0) return true;
  _timeout -= dt;
  if (_timeout > 0) return false;
  _timeout = _maxTimeout - _timeout;
  if (_count > 0) --_count;
  return true;
}

void Timer::Restart(float timeout) {
  _maxTimeout = timeout;
  _timeout = timeout;
  _count = _defaultCount;
}

float Timer::Progress() const {
  // A zero period would divide by zero; such a timer ends at once, so it reads as done.
  if (_maxTimeout <= 0) return 1.0f;
  return 1.0f - _timeout / _maxTimeout;
}

float Timer::GetRest() const { return _timeout; }

void Timer::Append(float time) { _timeout -= time; }

}  // namespace Game::Helpers
