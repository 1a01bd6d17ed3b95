/*
 * Turns steady clock readings or preset values into frame deltas, which FrameTime clamps and
 * scales.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <chrono>

namespace Engine {

namespace {
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Members initialise in declaration order, so _last copies a set _start and the first delta counts
// from construction.
SystemClock::SystemClock() : _start(Now()), _last(_start) {}

double SystemClock::AdvanceFrame() {
  double now = Now();
  double dt = now - _last;
  _last = now;
  return dt;
}

double SystemClock::RealTime() const { return Now() - _start; }

double FakeClock::AdvanceFrame() {
  // The flag lets zero be a set value, which holds real time still.
  _realTime += _realPerFrameSet ? _realPerFrame : _frameDelta;
  return _frameDelta;
}

void FrameTime::BeginFrame(double rawDelta, double realtime) {
  float dt = static_cast<float>(std::max(0.0, rawDelta));
  // A 2 s stall becomes 1/3 s.
  _unscaledDeltaTime = std::min(dt, MaxDeltaTime);
  _deltaTime = _unscaledDeltaTime * _timeScale;
  _realtime = realtime;
  ++_frameCount;
}

}  // namespace Engine
