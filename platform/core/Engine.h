#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Input.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/core/Subscription.h"
#include "platform/core/Time.h"

namespace Engine {

class Assets;
class ComponentRegistry;
class IClock;
class ObjectBuilder;
class PackagedSceneSource;
class RoutineScheduler;
class SceneSystem;
class World;

// The fixed steps of one frame. Every hook registers to exactly one.
enum class FramePhase : int {
  Input = 0,           // pump platform events into the frame's input snapshot
  Time = 1,            // update the time values
  Start = 2,           // OnStart of components created since the last frame
  Async = 3,           // complete async operations and run their callbacks
  InputServices = 4,   // touch and gamepad managers
  ContainerTick = 5,   // container ticks: application scope, scene scopes, object scopes
  ComponentUpdate = 6, // component frame hooks in creation order
  Routines = 7,        // routines resume
  Tweens = 8,          // tween step
  Late = 9,            // late ticks and late component hooks
  Render = 10,
  EndOfFrame = 11,     // EndOfFrame waits, deferred destruction, pacing
  Count = 12
};

struct ScreenSize {
  int Width = 1280;
  int Height = 720;
  friend bool operator==(ScreenSize, ScreenSize) = default;
};

// The window/platform side the engine talks to: SDL in a real run, a scripted stand-in headless.
class IPlatformBackend {
 public:
  virtual ~IPlatformBackend() = default;
  // Phase 0: fill the snapshot, report quit, pause/resume and size changes to the engine.
  virtual void PumpEvents(class Engine& engine, InputSnapshot& snapshot) = 0;
  virtual bool IsHeadless() const = 0;
};

// A backend with no window: input and app events are injected by tests or the auto-play runner.
class HeadlessBackend final : public IPlatformBackend {
 public:
  void PumpEvents(class Engine& engine, InputSnapshot& snapshot) override;
  bool IsHeadless() const override { return true; }

  // What the next frame's snapshot holds; cleared after it was delivered (but for the end of a
  // finger that began in the same snapshot, which is held back to the frame after).
  InputSnapshot& Next() { return _next; }
  void QueueApplicationPause(bool paused) { _pauseEvents.push_back(paused); }
  void QueueQuit() { _quit = true; }
  void QueueResize(ScreenSize size) { _resize = size; _hasResize = true; }

 private:
  InputSnapshot _next;
  std::vector<bool> _pauseEvents;
  bool _quit = false;
  bool _hasResize = false;
  ScreenSize _resize;
};

struct EngineConfig {
  std::unique_ptr<IClock> Clock;                  // SystemClock when empty
  std::unique_ptr<IPackagedData> PackagedData;    // empty memory data when empty
  std::unique_ptr<IPlatformBackend> Backend;      // HeadlessBackend when empty
  bool EchoLogToConsole = false;
  ScreenSize Screen;
};

// Owns the object world, scenes, routines, time and the frame loop. Layers above plug their work
// into phases with AddPhaseHook.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame through every phase.
  void StepFrame();
  // Frames until quit is requested; paces to the target frame rate unless headless.
  void Run();
  void RequestQuit() { _quitRequested = true; }
  bool IsQuitRequested() const { return _quitRequested; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
  int TargetFrameRate() const { return _targetFrameRate; }
  bool IsHeadless() const { return _backend->IsHeadless(); }

  // Hooks run in the order of `order`, then of registration; a negative order runs before the phase's
  // own work. Exceptions are logged and the frame goes on. A phase runs the hooks it started with: one
  // added during it waits for the next frame, one removed during it is skipped if not yet run.
  [[nodiscard]] Subscription AddPhaseHook(FramePhase phase, std::function<void()> hook, int order = 0);

  // Platform notifications (the backend calls these from phase 0).
  void NotifyApplicationPause(bool paused);
  void NotifyScreenSize(ScreenSize size);
  [[nodiscard]] Subscription AddApplicationPauseListener(std::function<void(bool)> listener);
  [[nodiscard]] Subscription AddQuitListener(std::function<void()> listener);
  [[nodiscard]] Subscription AddScreenSizeListener(std::function<void(ScreenSize)> listener);
  // Runs the quit listeners once (also from the destructor when nobody did).
  void NotifyQuitting();

  ::Engine::Log& Log() { return _log; }
  const ITime& Time() const { return _time; }
  IClock& Clock() { return *_clock; }
  World& GetWorld() { return *_world; }
  RoutineScheduler& Routines();
  SceneSystem& Scenes() { return *_scenes; }
  ObjectBuilder& Builder() { return *_builder; }
  ComponentRegistry& Registry() { return *_registry; }
  ::Engine::Assets& GetAssets() { return *_assets; }
  AsyncQueue& Async() { return _async; }
  const IPackagedData& PackagedData() const { return *_packaged; }
  IPlatformBackend& Backend() { return *_backend; }
  const InputSnapshot& Input() const { return _input; }
  ScreenSize Screen() const { return _screen; }

 private:
  void RunPhase(FramePhase phase);

  ::Engine::Log _log;
  std::unique_ptr<IClock> _clock;
  FrameTime _time;
  std::unique_ptr<IPackagedData> _packaged;
  std::unique_ptr<IPlatformBackend> _backend;
  std::unique_ptr<ComponentRegistry> _registry;  // by pointer: users of the engine need not see component types
  std::unique_ptr<::Engine::Assets> _assets;
  AsyncQueue _async;
  std::unique_ptr<World> _world;
  std::unique_ptr<ObjectBuilder> _builder;
  std::unique_ptr<PackagedSceneSource> _builtInScenes;
  std::unique_ptr<SceneSystem> _scenes;
  InputSnapshot _input;
  ScreenSize _screen;
  ListenerList<> _hooks[static_cast<int>(FramePhase::Count)];
  ListenerList<bool> _pauseListeners;
  ListenerList<> _quitListeners;
  ListenerList<ScreenSize> _sizeListeners;
  int _targetFrameRate = 60;
  bool _quitRequested = false;
  bool _quitNotified = false;
};

}  // namespace Engine
