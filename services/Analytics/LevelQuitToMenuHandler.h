#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}

namespace Game::Analytics {

class IGameAnalyticsGroup;
class AnalyticsGlobalContext;
class AnalyticsLevelContext;

// Reports a level left for the menu during play: a quit with the reason QuitToMenu.
class LevelQuitToMenuHandler final : public DI::IDisposable {
 public:
  // The bus must declare GameStateChangedSignal; everything must outlive the handler.
  LevelQuitToMenuHandler(DI::SignalBus& signalBus, IGameAnalyticsGroup& analytics,
                         AnalyticsGlobalContext& globalContext, AnalyticsLevelContext& levelContext);
  void Dispose() override;

 private:
  IGameAnalyticsGroup& _analytics;
  AnalyticsGlobalContext& _globalContext;
  AnalyticsLevelContext& _levelContext;
  DI::Subscription _stateChanged;
};

}  // namespace Game::Analytics
