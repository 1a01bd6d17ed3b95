#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Engine {

void HeadlessBackend::PumpEvents(class Engine& engine, InputSnapshot& snapshot) {
  snapshot = std::move(_next);
  _next = InputSnapshot{};
  if (_hasResize) {
    _hasResize = false;
    engine.NotifyScreenSize(_resize);
  }
  auto pauses = std::move(_pauseEvents);
  _pauseEvents.clear();
  for (bool p : pauses) engine.NotifyApplicationPause(p);
  if (_quit) {
    _quit = false;
    engine.RequestQuit();
  }
}

Engine::Engine(EngineConfig config)
    : _clock(config.Clock ? std::move(config.Clock) : std::make_unique<SystemClock>()),
      _packaged(config.PackagedData ? std::move(config.PackagedData) : std::make_unique<MemoryPackagedData>()),
      _backend(config.Backend ? std::move(config.Backend) : std::make_unique<HeadlessBackend>()),
      _screen(config.Screen) {
  if (config.EchoLogToConsole) _log.AddSink(std::make_shared<ConsoleLogSink>());
  _assets = std::make_unique<::Engine::Assets>(*_packaged);
  _world = std::make_unique<World>(_log, _time);
  _builder = std::make_unique<ObjectBuilder>(*_world, _registry, *_assets);
  _builtInScenes = std::make_unique<PackagedSceneSource>(*_packaged);
  _scenes = std::make_unique<SceneSystem>(*_world, *_builder, _async, _log, *_builtInScenes);
}

Engine::~Engine() {
  NotifyQuitting();
  // Scenes and their scopes go before the engine's own services.
  _world.reset();
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook, int order) {
  int token = _nextToken++;
  auto& current = _hooks[static_cast<int>(phase)];
  auto list = current ? std::make_shared<std::vector<Hook>>(*current) : std::make_shared<std::vector<Hook>>();
  list->push_back({token, order, std::move(hook)});
  std::stable_sort(list->begin(), list->end(), [](const Hook& a, const Hook& b) { return a.Order < b.Order; });
  current = std::move(list);
  return token;
}

void Engine::RemovePhaseHook(int token) {
  for (auto& current : _hooks) {
    if (!current) continue;
    auto list = std::make_shared<std::vector<Hook>>(*current);
    auto end = std::remove_if(list->begin(), list->end(), [token](const Hook& h) { return h.Token == token; });
    if (end == list->end()) continue;
    list->erase(end, list->end());
    current = std::move(list);
  }
}

void Engine::RunPhase(FramePhase phase) {
  std::shared_ptr<const std::vector<Hook>> hooks = _hooks[static_cast<int>(phase)];
  static const std::vector<Hook> none;
  const std::vector<Hook>& list = hooks ? *hooks : none;
  auto runHooks = [&](bool negative) {
    for (auto& h : list) {
      if ((h.Order < 0) != negative) continue;
      try {
        h.Fn();
      } catch (const std::exception& e) {
        _log.Error(std::string("Frame step ") + std::to_string(static_cast<int>(phase)) + " failed: " + e.what());
      }
    }
  };
  runHooks(true);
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
        _world->Routines().ResumeEndOfFrame();
        _world->FlushDestroyed(_time.DeltaTime());
        break;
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
  while (!_quitRequested) {
    auto start = clock::now();
    StepFrame();
    if (!IsHeadless() && _targetFrameRate > 0) {
      auto frame = std::chrono::duration<double>(1.0 / _targetFrameRate);
      auto elapsed = clock::now() - start;
      if (elapsed < frame) std::this_thread::sleep_for(frame - elapsed);
    }
  }
  NotifyQuitting();
}

void Engine::NotifyApplicationPause(bool paused) {
  _world->BroadcastApplicationPause(paused);
  auto listeners = _pauseListeners;
  for (auto& [t, fn] : listeners) fn(paused);
}

void Engine::NotifyScreenSize(ScreenSize size) {
  if (size == _screen) return;
  _screen = size;
  auto listeners = _sizeListeners;
  for (auto& [t, fn] : listeners) fn(size);
}

void Engine::NotifyQuitting() {
  if (_quitNotified) return;
  _quitNotified = true;
  auto listeners = _quitListeners;
  for (auto& [t, fn] : listeners) {
    try {
      fn();
    } catch (const std::exception& e) {
      _log.Error(std::string("Quit handler failed: ") + e.what());
    }
  }
}

int Engine::AddApplicationPauseListener(std::function<void(bool)> listener) {
  int token = _nextToken++;
  _pauseListeners.emplace_back(token, std::move(listener));
  return token;
}

int Engine::AddQuitListener(std::function<void()> listener) {
  int token = _nextToken++;
  _quitListeners.emplace_back(token, std::move(listener));
  return token;
}

int Engine::AddScreenSizeListener(std::function<void(ScreenSize)> listener) {
  int token = _nextToken++;
  _sizeListeners.emplace_back(token, std::move(listener));
  return token;
}

}  // namespace Engine

namespace Engine {

void Engine::RemoveListener(int token) {
  auto drop = [token](auto& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [token](auto& p) { return p.first == token; }), list.end());
  };
  drop(_pauseListeners);
  drop(_quitListeners);
  drop(_sizeListeners);
}

}  // namespace Engine
