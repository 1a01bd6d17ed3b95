/*
 * Shows the number of lives and follows it by signal. Construct finds the child objects and hands
 * them to Conctruct, which subscribes to the changes and then fires a request, so the first count
 * arrives through ChangedLifes just like later ones.
 */
#include "map/CounterLife/UICounterLife.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"
#include "rules/LifesManager/LifesManager.h"
#include "rules/LifesManager/Signals/LifesCallbackSignal.h"
#include "rules/LifesManager/Signals/LifesChangedSignal.h"

namespace Game::UI::CounterLife {

using Managers::LifesManager::Signals::LifesChangedSignal;

void UICounterLife::Construct(DI::Resolver& resolver) {
  Engine::GameObject* count = GetGameObject().Find("Count");
  ::UI::Text* text = count ? count->Get<::UI::Text>() : nullptr;
  // The text is required because ChangedLifes writes to it unchecked; the icon and the bus may be
  // absent.
  if (!text) throw std::logic_error("UICounterLife on " + GetGameObject().Path() + " has no text \"Count\"");
  // The lives must be listening before the counter asks them for their count.
  resolver.TryResolve<Managers::LifesManager::LifesManager>();
  Conctruct(*text, GetGameObject().Find("Infinity"), resolver.TryResolve<DI::SignalBus>());
}

void UICounterLife::Conctruct(::UI::Text& countLifeText, Engine::GameObject* infinityIcon, DI::SignalBus* signalBus) {
  _countLifeText = &countLifeText;
  _infinityIcon = infinityIcon;
  _signalBus = signalBus;
  if (_infinityIcon) _infinityIcon->SetActive(false);
  if (!_signalBus) return;
  // This has to come before the request below, or an answer given during Fire would find no
  // listener.
  _lifesChanged = _signalBus->Subscribe<LifesChangedSignal>([this](const LifesChangedSignal& s) { ChangedLifes(s); });
  // The lives answer at once with their count.
  _signalBus->Fire(Managers::LifesManager::Signals::LifesCallbackSignal{});
}

void UICounterLife::ChangedLifes(const LifesChangedSignal& signal) {
  // A count of 2147483647 shows the icon and empties the text; 3 hides the icon and writes "3".
  const bool infinite = signal.Count == InfinityCount;
  if (_infinityIcon) _infinityIcon->SetActive(infinite);
  _countLifeText->SetText(infinite ? std::string() : std::to_string(signal.Count));
}

}  // namespace Game::UI::CounterLife
