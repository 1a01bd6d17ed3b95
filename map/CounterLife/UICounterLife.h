#pragma once
#include <cstdint>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace UI {
class Text;
}
namespace Engine {
class GameObject;
}
namespace Game::Managers::LifesManager::Signals {
struct LifesChangedSignal;
}

namespace Game::UI::CounterLife {

// The number of lives, or the infinity mark with no number while lives are infinite. It asks the
// lives for their count when it is made. Its parts are the children "Count" (text) and "Infinity".
class UICounterLife final : public Engine::Component, public Context::IInjectable {
 public:
  // The lives' mark for infinite lives.
  static constexpr int32_t InfinityCount = 2147483647;

  void Construct(DI::Resolver& resolver) override;
  // `infinityIcon` is optional; without a bus the counter stays as it is.
  void Conctruct(::UI::Text& countLifeText, Engine::GameObject* infinityIcon, DI::SignalBus* signalBus);

  void ChangedLifes(const Managers::LifesManager::Signals::LifesChangedSignal& signal);
  void OnDestroyed() override { _lifesChanged = {}; }

 private:
  ::UI::Text* _countLifeText = nullptr;
  Engine::GameObject* _infinityIcon = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  DI::Subscription _lifesChanged;
};

}  // namespace Game::UI::CounterLife
