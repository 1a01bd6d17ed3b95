#pragma once
#include <cstdint>

namespace Engine {

// Frame time as the game reads it. Injected, never global. Pause is a game flag, not a time scale:
// nothing in the game sets TimeScale, so it stays 1.
class ITime {
 public:
  virtual ~ITime() = default;
  // Scaled frame time in seconds (clamped at 1/3 s as a stall guard).
  virtual float DeltaTime() const = 0;
  virtual float UnscaledDeltaTime() const = 0;
  // Seconds since start-up; keeps running while the game is paused, never clamped.
  virtual double RealtimeSinceStartup() const = 0;
  virtual int64_t FrameCount() const = 0;
  virtual float TimeScale() const = 0;
};

// Where the frame loop takes its time from.
class IClock {
 public:
  virtual ~IClock() = default;
  // Called once at the start of every frame; returns the raw seconds since the last frame.
  virtual double AdvanceFrame() = 0;
  // Monotonic seconds since the clock was made.
  virtual double RealTime() const = 0;
};

// The wall clock of a real run.
class SystemClock final : public IClock {
 public:
  SystemClock();
  double AdvanceFrame() override;
  double RealTime() const override;

 private:
  double _start = 0;
  double _last = 0;
};

// A clock tests drive: the frame delta and the real time are set apart from each other.
class FakeClock final : public IClock {
 public:
  explicit FakeClock(double frameDelta = 1.0 / 60.0) : _frameDelta(frameDelta) {}
  double AdvanceFrame() override;
  double RealTime() const override { return _realTime; }

  // The delta the next frames report.
  void SetFrameDelta(double dt) { _frameDelta = dt; }
  double FrameDelta() const { return _frameDelta; }
  // How much real time passes per frame; by default the same as the frame delta.
  void SetRealTimePerFrame(double seconds) { _realPerFrame = seconds; _realPerFrameSet = true; }
  // Moves real time without a frame (a long background, a slow call).
  void AddRealTime(double seconds) { _realTime += seconds; }

 private:
  double _frameDelta;
  double _realPerFrame = 0;
  bool _realPerFrameSet = false;
  double _realTime = 0;
};

// The engine's ITime, fed by the frame loop from an IClock.
class FrameTime final : public ITime {
 public:
  static constexpr float MaxDeltaTime = 1.0f / 3.0f;

  float DeltaTime() const override { return _deltaTime; }
  float UnscaledDeltaTime() const override { return _unscaledDeltaTime; }
  double RealtimeSinceStartup() const override { return _realtime; }
  int64_t FrameCount() const override { return _frameCount; }
  float TimeScale() const override { return _timeScale; }

  // Step 1 of a frame.
  void BeginFrame(double rawDelta, double realtime);

 private:
  float _deltaTime = 0;
  float _unscaledDeltaTime = 0;
  double _realtime = 0;
  int64_t _frameCount = 0;
  float _timeScale = 1;
};

}  // namespace Engine
