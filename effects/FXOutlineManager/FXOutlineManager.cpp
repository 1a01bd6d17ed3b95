#include "effects/FXOutlineManager/FXOutlineManager.h"

#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Settings/OutlineSettings.h"
#include "platform/di/SignalBus.h"

namespace Game::FX {

using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;

FXOutlineManager::FXOutlineManager(DI::SignalBus* signalBus) {
  if (!signalBus || !signalBus->IsDeclared<GameStateChangedSignal>()) return;
  _gameStateChanged = signalBus->Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& signal) {
    if (signal.NewGameState != GameState::GameOver && signal.NewGameState != GameState::Victory) return;
    _outlines.clear();
    _unspawned = true;
  });
}

FXOutlineManager::~FXOutlineManager() = default;

void FXOutlineManager::Show(Effects::IOutlineProvider& provider, Effects::EOutlineType type) {
  if (_unspawned) return;
  // Read at every call: the object's state, and with it its outline's look, may have changed.
  const Entities::Settings::OutlineSettings fallback;
  const auto* settings = provider.GetOutlineSettings();
  if (!settings) settings = &fallback;
  Outline& outline = _outlines[&provider];
  outline.Type = type;
  outline.Thickness = settings->Thickness;
  outline.Size = settings->Size;
  outline.Position = provider.GetOutlinePosition();
  ++_showCalls;
}

void FXOutlineManager::Hide(Effects::IOutlineProvider& provider) {
  if (_outlines.erase(&provider) > 0) ++_hideCalls;
}

void FXOutlineManager::Dispose() { _gameStateChanged.Unsubscribe(); }

const FXOutlineManager::Outline* FXOutlineManager::Find(const Effects::IOutlineProvider& provider) const {
  auto it = _outlines.find(&provider);
  return it == _outlines.end() ? nullptr : &it->second;
}

}  // namespace Game::FX
