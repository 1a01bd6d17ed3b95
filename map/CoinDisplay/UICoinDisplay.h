#pragma once
#include <cstdint>

#include "kernel/CoinDisplay/ICoinDisplay.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace UI {
class Text;
}
namespace Game::Managers::CoinManager {
class CoinManager;
}
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI::CoinDisplay {

// The menu's coin counter: the balance as plain digits, following every change, and the place
// where flying coins land (it announces itself when it is made). Its text is the child "Count".
class UICoinDisplay final : public Engine::Component, public Context::IInjectable, public ICoinDisplay {
 public:
  void Construct(DI::Resolver& resolver) override;
  // The text must be there (std::logic_error otherwise); a missing bus leaves the counter unannounced.
  void Construct(::UI::Text* coinsTextField, DI::SignalBus* signalBus, Managers::CoinManager::CoinManager& coinManager,
                 Windows::IWindowManager* windowManager);

  Engine::Vec3 GetCoinPosition() override;
  const ::UI::Text& Text() const { return *_coinsTextField; }

  void OnDestroyed() override { _coinsUpdated = {}; }

 private:
  void OnCoinsUpdated(int32_t count);

  ::UI::Text* _coinsTextField = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Managers::CoinManager::CoinManager* _coinManager = nullptr;
  Windows::IWindowManager* _windowManager = nullptr;
  DI::Subscription _coinsUpdated;
};

}  // namespace Game::UI::CoinDisplay
