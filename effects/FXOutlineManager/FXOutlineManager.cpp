/*
 * Maps each provider's address to the look, position and sprite of its outline. Show creates or
 * updates an entry and spawns a sprite only when the entry has no live one, while Hide removes the
 * entry and hands the sprite back. A GameOver or Victory signal empties the map and sets a flag
 * that nothing here clears.
 */
#include "effects/FXOutlineManager/FXOutlineManager.h"

#include <utility>

#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Settings/OutlineSettings.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"

namespace Game::FX {

using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;

FXOutlineManager::FXOutlineManager(DI::SignalBus* signalBus, FXOutlinePool* pool, UI::IUIIconLocator* iconLocator)
    : _outlinePool(pool), _iconLocator(iconLocator) {
  // Without a bus that declares the signal there is no subscription, and outlines stay until they
  // are hidden one by one.
  if (!signalBus || !signalBus->IsDeclared<GameStateChangedSignal>()) return;
  _gameStateChanged = signalBus->Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& signal) {
    if (signal.NewGameState == GameState::GameOver || signal.NewGameState == GameState::Victory) OnGameStateChanged();
  });
}

FXOutlineManager::~FXOutlineManager() = default;

void FXOutlineManager::Show(Effects::IOutlineProvider& provider, Effects::EOutlineType type) {
  if (_unspawned) return;
  // Read at every call: the object's state, and with it its outline's look, may have changed.
  const Entities::Settings::OutlineSettings fallback;
  const auto* settings = provider.GetOutlineSettings();
  if (!settings) settings = &fallback;
  // Creates the entry on the first call. On later calls the existing entry keeps its Item, so its
  // sprite is restyled instead of a second one being spawned.
  Outline& outline = _outlines[&provider];
  outline.Type = type;
  outline.Thickness = settings->Thickness;
  outline.Size = settings->Size;
  outline.Position = provider.GetOutlinePosition();
  ++_showCalls;
  // Null both when nothing was spawned yet and when the sprite has been destroyed since; either
  // way a new one is spawned if there is a pool.
  auto* sprite = static_cast<FXOutline*>(outline.Item.Get());
  if (sprite)
    sprite->Reinitialize(outline.Type, outline.Thickness, outline.Size);
  else if (_outlinePool)
    sprite = &_outlinePool->Spawn(OutlineLook{outline.Type, outline.Thickness, outline.Size, _iconLocator});
  // The entry stays in the map even though nothing is drawn, so Find still reports the look.
  if (!sprite) return;
  outline.Item = sprite;
  sprite->GetGameObject().SetPosition(outline.Position);
}

void FXOutlineManager::Hide(Effects::IOutlineProvider& provider) {
  auto it = _outlines.find(&provider);
  if (it == _outlines.end()) return;
  // A copy, because erasing the entry destroys the original before Return needs its handle.
  const Outline outline = it->second;
  _outlines.erase(it);
  ++_hideCalls;
  Return(outline);
}

void FXOutlineManager::Return(const Outline& outline) {
  auto* sprite = static_cast<FXOutline*>(outline.Item.Get());
  // The IsActive check keeps a sprite that is already back in the pool from being despawned twice.
  if (sprite && _outlinePool && _outlinePool->IsActive(*sprite)) _outlinePool->Despawn(*sprite);
}

void FXOutlineManager::OnGameStateChanged() {
  auto outlines = std::move(_outlines);
  _outlines.clear();
  _unspawned = true;
  for (const auto& [provider, outline] : outlines) Return(outline);
}

// Only ends the subscription; outlines still shown keep their entries and sprites.
void FXOutlineManager::Dispose() { _gameStateChanged.Unsubscribe(); }

const FXOutlineManager::Outline* FXOutlineManager::Find(const Effects::IOutlineProvider& provider) const {
  auto it = _outlines.find(&provider);
  return it == _outlines.end() ? nullptr : &it->second;
}

FXOutline* FXOutlineManager::FindSprite(const Effects::IOutlineProvider& provider) const {
  const Outline* outline = Find(provider);
  return outline ? static_cast<FXOutline*>(outline->Item.Get()) : nullptr;
}

}  // namespace Game::FX
