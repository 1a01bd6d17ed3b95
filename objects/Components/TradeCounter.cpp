/*
 * Writes the trader's remaining trades on a text and swaps to a second sign when they reach zero.
 * Construct copies the parts, subscribes to the end of an interaction and draws once; each later
 * signal rereads CountTrading through UpdateCount.
 */
#include "objects/Components/TradeCounter.h"

#include <string>

#include "kernel/Interactable/Signals/ObjectSignals.h"
#include "objects/Components/MirrorCorrection.h"
#include "objects/Trader/TraderStateController.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace Game::Entities::Interactable::Components {

void TradeCounter::Construct(DI::Resolver& resolver) {
  auto* parts = resolver.TryResolve<Parts>();
  auto* bus = resolver.TryResolve<DI::SignalBus>();
  // Two renderers are the least ShowOnly needs, as it is called with 0 and 1. Leaving here keeps
  // _parentStateController null, so IsBuilt stays false.
  if (!parts || !parts->Trader || !parts->Text || !parts->Canvas || parts->Renderers.size() < 2 || !bus) return;
  _parentStateController = parts->Trader;
  _textCounter = parts->Text;
  _canvas = parts->Canvas;
  _renderers = parts->Renderers;
  _interactionFinished = bus->Subscribe<Signals::InteractionFinishedSignal>([this] { UpdateCount(); });
  // Runs before ShowOnly(0): at zero trades it picks sign 1 and hides the canvas, and only the
  // sign is then put back.
  UpdateCount();
  // The first sign stands from the start, even on a trader authored with no trades left.
  ShowOnly(0);
  CorrectMirror(_parentStateController->GetGameObject(), _canvas->GetGameObject());
}

void TradeCounter::UpdateCount() {
  if (!_parentStateController) return;
  const int count = _parentStateController->CountTrading;
  if (count != 0) {
    _textCounter->SetText(std::to_string(count));
    return;
  }
  ShowOnly(1);
  _canvas->SetEnabled(false);
}

void TradeCounter::ShowOnly(size_t index) {
  for (size_t i = 0; i < _renderers.size(); ++i) _renderers[i]->SetEnabled(i == index);
}

}  // namespace Game::Entities::Interactable::Components
