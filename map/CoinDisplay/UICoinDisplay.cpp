/*
 * Shows the coin balance as text and keeps it current through CoinsUpdatedSignal. Construct takes
 * its collaborators, subscribes, announces the display on the bus and then writes the first value.
 */
#include "map/CoinDisplay/UICoinDisplay.h"

#include <stdexcept>
#include <string>

#include "kernel/WindowManager/IWindowManager.h"
#include "kernel/WindowManager/Signals/CoinDisplayRegisterSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/CoinManager/Signals/CoinsUpdatedSignal.h"

namespace Game::UI::CoinDisplay {

void UICoinDisplay::Construct(DI::Resolver& resolver) {
  Engine::GameObject* count = GetGameObject().Find("Count");
  // A missing "Count" child is passed on as null, so that the overload below reports it with the
  // object's path.
  Construct(count ? count->Get<::UI::Text>() : nullptr, resolver.TryResolve<DI::SignalBus>(),
            resolver.Resolve<Managers::CoinManager::CoinManager>(), resolver.TryResolve<Windows::IWindowManager>());
}

void UICoinDisplay::Construct(::UI::Text* coinsTextField, DI::SignalBus* signalBus,
                              Managers::CoinManager::CoinManager& coinManager, Windows::IWindowManager* windowManager) {
  if (!coinsTextField) throw std::logic_error("UICoinDisplay on " + GetGameObject().Path() + " has no coins text");
  _coinsTextField = coinsTextField;
  _signalBus = signalBus;
  _coinManager = &coinManager;
  _windowManager = windowManager;
  if (_signalBus) {
    _coinsUpdated = _signalBus->Subscribe<Managers::CoinManager::Signals::CoinsUpdatedSignal>(
        [this](const Managers::CoinManager::Signals::CoinsUpdatedSignal& s) { OnCoinsUpdated(s.Count); });
    // Fired after the fields are set, since a listener receives this object and may use it at
    // once.
    _signalBus->Fire(Windows::Signals::CoinDisplayRegisterSignal{this});
  }
  // The signal only brings later counts, so the starting balance is read directly, also when there
  // is no bus.
  OnCoinsUpdated(_coinManager->GetCount());
}

// The position of the component's own object, not of its text child.
Engine::Vec3 UICoinDisplay::GetCoinPosition() { return GetGameObject().Position(); }

void UICoinDisplay::OnCoinsUpdated(int32_t count) { _coinsTextField->SetText(std::to_string(count)); }

}  // namespace Game::UI::CoinDisplay
