/*
 * Builds the engine's services and drives them frame by frame. Run repeats StepFrame, which sends
 * each phase in turn through RunPhase: hooks of negative order, the phase's own work, then the
 * other hooks. The Input phase comes first, and there the backend fills the snapshot and reports
 * size, pause and quit changes back through the engine's notify methods. Failures derived from
 * std::exception are logged inside the phase, so one bad step does not end the frame.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Assets.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"

namespace Engine {

void HeadlessBackend::PumpEvents(class Engine& engine, InputSnapshot& snapshot) {
  snapshot = std::move(_next);
  _next = InputSnapshot{};
  // As the window's back end delivers them: a finger that begins in this frame is seen beginning
  // first, and its end (a press and release written for one frame) follows in the next.
  auto& touches = snapshot.Touches;
  // With finger 3 at Began in place 0 and Ended in place 1, the end moves to the next snapshot and
  // only Began is seen now. Next frame no Began stands before that end, so it is delivered.
  for (std::size_t i = 0; i < touches.size();) {
    const Touch& touch = touches[i];
    const bool end = touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
    const bool beganNow = end && std::any_of(touches.begin(), touches.begin() + static_cast<std::ptrdiff_t>(i),
                                             [&](const Touch& earlier) {
                                               return earlier.FingerId == touch.FingerId &&
                                                      earlier.Phase == TouchPhase::Began;
                                             });
    if (beganNow) {
      // Copied before the erase, which would leave the reference on another touch. The index
      // stays, because the following touch slides into this place.
      _next.Touches.push_back(touch);
      touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (_hasResize) {
    // Cleared before the call, so a size queued by a listener is kept for the next frame.
    _hasResize = false;
    engine.NotifyScreenSize(_resize);
  }
  // Taken out first: a pause queued by a listener while these are delivered waits for the next
  // frame instead of changing the list being walked.
  auto pauses = std::move(_pauseEvents);
  _pauseEvents.clear();
  for (bool p : pauses) engine.NotifyApplicationPause(p);
  if (_quit) {
    _quit = false;
    engine.RequestQuit();
  }
}

RoutineScheduler& Engine::Routines() { return _world->Routines(); }

Engine::Engine(EngineConfig config)
    : _clock(config.Clock ? std::move(config.Clock) : std::make_unique<SystemClock>()),
      _packaged(config.PackagedData ? std::move(config.PackagedData) : std::make_unique<MemoryPackagedData>()),
      _backend(config.Backend ? std::move(config.Backend) : std::make_unique<HeadlessBackend>()),
      _registry(std::make_unique<ComponentRegistry>()),
      _screen(config.Screen) {
  if (config.EchoLogToConsole) _log.AddSink(std::make_shared<ConsoleLogSink>());
  // The order matters from here on: each service is handed references to those made before it,
  // ending with the scene system, which needs the world, the builder and the built-in scenes.
  _assets = std::make_unique<::Engine::Assets>(*_packaged);
  _world = std::make_unique<World>(_log, _time);
  _builder = std::make_unique<ObjectBuilder>(*_world, *_registry, *_assets);
  _builtInScenes = std::make_unique<PackagedSceneSource>(*_packaged);
  _scenes = std::make_unique<SceneSystem>(*_world, *_builder, _async, _log, *_builtInScenes);
}

Engine::~Engine() {
  // Quit listeners run while the world still exists; if they have already run, this does nothing.
  NotifyQuitting();
  // Scenes and their scopes go before the engine's own services.
  _world.reset();
}

Subscription Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook, int order) {
  return _hooks[static_cast<int>(phase)].Add(std::move(hook), order);
}

void Engine::RunPhase(FramePhase phase) {
  // One snapshot for both halves, so a hook added before the phase's work does not run after it.
  const auto hooks = _hooks[static_cast<int>(phase)].Take();
  auto runHooks = [&](bool negative) {
    hooks.ForEach([&](const std::function<void()>& hook, int order) {
      // Hooks of order -5, 0 and 10 split here: -5 runs in the first pass, 0 and 10 in the second.
      if ((order < 0) != negative) return;
      try {
        hook();
      } catch (const std::exception& e) {
        _log.Error(std::string("Frame step ") + std::to_string(static_cast<int>(phase)) + " failed: " + e.what());
      }
    });
  };
  runHooks(true);
  // Has its own try, so the hooks of order zero and up still run when the phase's work throws.
  try {
    switch (phase) {
      case FramePhase::Input: _backend->PumpEvents(*this, _input); break;
      case FramePhase::Time: {
        double dt = _clock->AdvanceFrame();
        _time.BeginFrame(dt, _clock->RealTime());
        break;
      }
      case FramePhase::Start: _world->RunPendingStarts(); break;
      case FramePhase::Async: _async.Poll(); break;
      case FramePhase::ComponentUpdate: _world->RunUpdates(); break;
      case FramePhase::Routines: _world->Routines().ResumeFrame(); break;
      case FramePhase::Late: _world->RunLateUpdates(); break;
      case FramePhase::EndOfFrame:
        // Routines waiting for the end of the frame resume before the deferred destruction is
        // carried out.
        _world->Routines().ResumeEndOfFrame();
        _world->FlushDestroyed(_time.DeltaTime());
        break;
      // Phases with no work of their own, such as Tweens and Render, consist of their hooks alone.
      default: break;
    }
  } catch (const std::exception& e) {
    _log.Error(std::string("Frame step ") + std::to_string(static_cast<int>(phase)) + " failed: " + e.what());
  }
  runHooks(false);
}

void Engine::StepFrame() {
  for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) RunPhase(static_cast<FramePhase>(p));
}

void Engine::Run() {
  using clock = std::chrono::steady_clock;
  // Looked at only between frames, so a quit requested in the Input phase still lets that frame
  // run through its remaining phases.
  while (!_quitRequested) {
    auto start = clock::now();
    StepFrame();
    if (!IsHeadless() && _targetFrameRate > 0) {
      // At a rate of 60 a frame may take about 16.7 ms, so one done in 5 ms sleeps about 11.7 ms.
      // A longer frame does not sleep, and the next is not shortened to catch up.
      auto frame = std::chrono::duration<double>(1.0 / _targetFrameRate);
      auto elapsed = clock::now() - start;
      if (elapsed < frame) std::this_thread::sleep_for(frame - elapsed);
    }
  }
  NotifyQuitting();
}

void Engine::NotifyApplicationPause(bool paused) {
  _world->BroadcastApplicationPause(paused);
  _pauseListeners.Notify(paused);
}

void Engine::NotifyScreenSize(ScreenSize size) {
  if (size == _screen) return;
  // Stored before the listeners run, so one that asks for Screen() gets the new size.
  _screen = size;
  _sizeListeners.Notify(size);
}

void Engine::NotifyQuitting() {
  if (_quitNotified) return;
  // Set before the listeners run, so one that leads back here does not start them again.
  _quitNotified = true;
  _quitListeners.Take().ForEach([&](const std::function<void()>& listener, int) {
    try {
      listener();
    } catch (const std::exception& e) {
      _log.Error(std::string("Quit handler failed: ") + e.what());
    }
  });
}

Subscription Engine::AddApplicationPauseListener(std::function<void(bool)> listener) {
  return _pauseListeners.Add(std::move(listener));
}

Subscription Engine::AddQuitListener(std::function<void()> listener) { return _quitListeners.Add(std::move(listener)); }

Subscription Engine::AddScreenSizeListener(std::function<void(ScreenSize)> listener) {
  return _sizeListeners.Add(std::move(listener));
}

}  // namespace Engine
