#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "flow/GameManager/GameManager.h"
#include "kernel/Async/AsyncManager.h"
#include "platform/di/SignalBus.h"
#include "platform/net/FakeHttp.h"
#include "platform/net/HttpPolling.h"
#include "services/Interfaces/IErrorWindowOpener.h"
#include "tests/platform/core/EngineFixture.h"

namespace ServicesTest {

// Remembers every error window the services asked for.
class RecordingWindowOpener final : public Game::Managers::Interfaces::IErrorWindowOpener {
 public:
  void ShowNetworkErrorWindow() override { ++NetworkErrorShown; }
  void ShowGenericErrorWindow(std::vector<std::any> args) override { GenericErrorArgs.push_back(std::move(args)); }

  int NetworkErrorShown = 0;
  std::vector<std::vector<std::any>> GenericErrorArgs;
};

// A headless engine (quarter-second frames: exact in binary, below the delta clamp) with what the network services run on: a
// scripted HTTP polled in the async phase, AsyncManager on its own object, a game-state machine
// that stays in Empty (it is never constructed), a signal bus and the window recorder.
struct ServicesWorld : EngineFixture {
  static constexpr double FrameSeconds = 0.25;

  ServicesWorld() {
    Clock->SetFrameDelta(FrameSeconds);
    polling = std::make_unique<Net::HttpPolling>(*engine, Http);
    Async = &World().Create("AsyncManager").Add<Game::Managers::AsyncManager::AsyncManager>();
    Manager = std::make_unique<Game::Managers::GameManager::GameManager>(*engine);
  }
  ~ServicesWorld() {
    _hooks.clear();
  }
  // Runs `fn` in the engine's late phase of every frame from now on.
  void EveryLateTick(std::function<void()> fn) { _hooks.push_back(engine->AddPhaseHook(Engine::FramePhase::Late, fn)); }
  int64_t Frame() const { return engine->Time().FrameCount(); }

  Net::FakeHttp Http;
  std::unique_ptr<Net::HttpPolling> polling;
  Game::Managers::AsyncManager::AsyncManager* Async = nullptr;
  std::unique_ptr<Game::Managers::GameManager::GameManager> Manager;
  DI::SignalBus Bus;
  RecordingWindowOpener Windows;

 private:
  std::vector<Engine::Subscription> _hooks;
};

}  // namespace ServicesTest
