#pragma once
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Subscription.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace UI {
class Button;
}
namespace Game::Managers::LifesManager {
class LifesManager;
}
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI::RestoreLifeButton {

// The two buttons that open the lives refill while lives are missing; with full (or infinite)
// lives they are not interactable, and a press that still reaches them only plays the refusal.
// In the menu they are its own button and the life timer's.
class UIRestoreLifeButton final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  // `lifesManager` may be null: the lives count as full.
  void Conctruct(::UI::Button& button, ::UI::Button& button2, Windows::IWindowManager& windowManager,
                 Managers::LifesManager::LifesManager* lifesManager, DI::SignalBus& signalBus);

  void OnRestoreClick();
  void OnDestroyed() override;

 private:
  void OnLifeChanged();
  bool IsFull() const;

  ::UI::Button* _restoreButton = nullptr;
  ::UI::Button* _restoreButton2 = nullptr;
  Windows::IWindowManager* _windowManager = nullptr;
  Managers::LifesManager::LifesManager* _lifesManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  DI::Subscription _lifesChanged;
  Engine::Subscription _click, _click2;
};

}  // namespace Game::UI::RestoreLifeButton
