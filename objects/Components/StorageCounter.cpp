/*
 * Shows as many stones as the store has loads. Construct takes the store and the stones from the
 * container, subscribes to two signals and draws once; after that either signal leads to
 * UpdateCount, which rereads Count in full, so a repeated signal changes nothing.
 */
#include "objects/Components/StorageCounter.h"

#include "kernel/Interactable/Signals/ObjectSignals.h"
#include "objects/Components/MirrorCorrection.h"
#include "objects/Storage/StorageStateController.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::Entities::Interactable::Components {

void StorageCounter::Construct(DI::Resolver& resolver) {
  auto* parts = resolver.TryResolve<Parts>();
  auto* bus = resolver.TryResolve<DI::SignalBus>();
  // Refused by its installer (which said why): the counter stays as authored.
  if (!parts || !parts->Store || !bus) return;
  _parentStateController = parts->Store;
  _stones = parts->Stones;
  _subscriptions.push_back(bus->Subscribe<Signals::InteractionFinishedSignal>([this] { OnInteractionFinished(); }));
  _subscriptions.push_back(bus->Subscribe<Signals::StateChangedSignal>([this] { UpdateCount(); }));
  UpdateCount();
  CorrectMirror(_parentStateController->GetGameObject(), GetGameObject());
}

void StorageCounter::UpdateCount() {
  if (!_parentStateController) return;
  const int count = _parentStateController->Count;
  // With Count 2 and five stones, 0 and 1 show and 2 to 4 hide. A Count above the number of stones
  // shows them all.
  for (size_t i = 0; i < _stones.size(); ++i) _stones[i]->SetEnabled(static_cast<int>(i) < count);
}

}  // namespace Game::Entities::Interactable::Components
