#pragma once
#include <string>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace UI {
class Text;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::LifesManager {
class LifesManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UI::LifeTimer {

// The countdown to the next life (or to the end of infinite lives), or the full-lives text while
// nothing is pending: exactly one of the two children "Timer" and "Full" is active. Polled every
// frame.
class UILifeTimer final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  // `lifesManager` may be null (no countdown then); the texts must be there.
  void Construct(::UI::Text& timer, ::UI::Text& full, Managers::LifesManager::LifesManager* lifesManager,
                 Localization::LocalizationSystem& localizationSystem, DI::SignalBus& signalBus);

  void Update() override;
  void OnDestroyed() override { _localized = {}; }

  // "mm:ss" below an hour either way, "hh:mm:ss" from there on (each at least two digits).
  static std::string TimeToString(double time);
  void SetTimer(double time);

 private:
  void Localize();
  void SwapText();

  ::UI::Text* _timer = nullptr;
  ::UI::Text* _full = nullptr;
  Managers::LifesManager::LifesManager* _lifesManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  DI::Subscription _localized;
};

// The lives' place in the safe area; it shows nothing itself (the counter beside it does).
class UILifeCounter final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(DI::SignalBus& signalBus, Managers::SaveManager::ISaveManager& saveManager) {
    _signalBus = &signalBus;
    _saveManager = &saveManager;
  }

 private:
  DI::SignalBus* _signalBus = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
};

}  // namespace Game::UI::LifeTimer
