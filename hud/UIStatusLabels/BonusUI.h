#pragma once
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace UI {
class Text;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::PuzzleManager {
class IPuzzleManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UI {

// How many of the current chapter's fifteen puzzle pieces the active profile has found (" 4/15"),
// counted once when it is made and written again in each new language.
class BonusUI final : public Engine::Component, public Context::IInjectable {
 public:
  // Writes into the first text on its object or below it.
  void Construct(DI::Resolver& resolver) override;
  void Construct(Managers::SaveManager::ISaveManager& saveManager, Managers::PuzzleManager::IPuzzleManager& puzzles,
                 Localization::LocalizationSystem& localization, ::UI::Text& label, DI::SignalBus& signalBus);
  void Dispose() { _subscription.Unsubscribe(); }
  void OnDestroyed() override { Dispose(); }

 private:
  void Refresh();

  Localization::LocalizationSystem* _localization = nullptr;
  Engine::Handle<Engine::Component> _label;
  DI::Subscription _subscription;
  int _puzzlesCount = 0;
};

}  // namespace Game::UI
