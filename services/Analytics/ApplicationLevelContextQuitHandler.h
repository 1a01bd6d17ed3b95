#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Engine;
}
namespace Game::Managers::GameManager {
class IGameManager;
}

namespace Game::Analytics {

class IGameAnalyticsGroup;
class AnalyticsGlobalContext;
class AnalyticsLevelContext;

// Reports a level left by closing the application: each time the application goes to the
// background or quits during the briefing or the play, a quit with the reason CloseApp.
class ApplicationLevelContextQuitHandler final : public DI::IDisposable {
 public:
  // The bus must declare ApplicationPauseSignal; everything must outlive the handler.
  ApplicationLevelContextQuitHandler(IGameAnalyticsGroup& analytics, Managers::GameManager::IGameManager& gameManager,
                                     AnalyticsGlobalContext& globalContext, AnalyticsLevelContext& levelContext,
                                     DI::SignalBus& signalBus, Engine::Engine& engine);
  void Dispose() override;

 private:
  void OnQuit();

  IGameAnalyticsGroup& _analytics;
  Managers::GameManager::IGameManager& _gameManager;
  AnalyticsGlobalContext& _globalContext;
  AnalyticsLevelContext& _levelContext;
  DI::Subscription _pause;
  DI::Subscription _quit;
};

}  // namespace Game::Analytics
