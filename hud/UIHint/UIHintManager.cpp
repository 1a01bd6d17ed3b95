/*
 * Keeps the record of bubbles now showing and decides which must go when a new one comes. GetHint
 * clears rivals, spawns a bubble from the pool, records it with its token and fades it in. The
 * removal methods differ in how they find an entry and how fast it fades, and all end in Remove. A
 * reference pairs the bubble with its token, so it stops matching once that bubble is reused.
 */
#include "hud/UIHint/UIHintManager.h"

#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/UIHint/IHintProvider.h"
#include "kernel/WindowManager/Signals/HideAllHintSignal.h"
#include "platform/di/SignalBus.h"

namespace Game::UI {

namespace {
// Side flags don't disturb the match: a bubble of type Give that was moved Down still holds all of
// Give. Empty flags match any type.
bool HoldsAll(UIHintType type, UIHintType flags) { return (type & flags) == flags; }
}  // namespace

void UIHintManager::Initialize() {
  using Managers::GameManager::GameState;
  using Managers::GameManager::Signals::GameStateChangedSignal;
  _subscriptions.push_back(_signalBus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    if (s.NewGameState == GameState::GameOver || s.NewGameState == GameState::Victory) RemoveAllHint();
  }));
  // The overlay's signal lives with the windows, which a bare level may run without.
  if (_signalBus.IsDeclared<Windows::Signals::HideAllHintSignal>())
    _subscriptions.push_back(_signalBus.Subscribe<Windows::Signals::HideAllHintSignal>([this] { RemoveAllHint(); }));
}

void UIHintManager::Dispose() { _subscriptions.clear(); }

UIHintRef UIHintManager::GetHint(IHintProvider& target, UIHintType hintType) {
  // A new bubble replaces the earliest one of its type, wherever that stands; only NeedWater may
  // stand over several objects at once.
  if (!HoldsAll(hintType, UIHintType::NeedWater)) RemoveHint(hintType);
  RemoveHint(target);
  UIHint& hint = _hintPool.Spawn(&target, hintType);
  const Entry entry{&target, &hint, _hintPool.TokenOf(hint)};
  _currentHints.push_back(entry);
  hint.FadeIn({});
  return entry.Ref();
}

UIHintRef UIHintManager::GetActiveHint(const IHintProvider& target) const {
  for (const Entry& entry : _currentHints)
    if (entry.Provider == &target) return entry.Ref();
  return {};
}

UIHint* UIHintManager::Find(UIHintRef hint) const {
  for (const Entry& entry : _currentHints)
    if (entry.Ref() == hint) return entry.Hint;
  return nullptr;
}

void UIHintManager::RemoveHint(UIHintRef hint) {
  for (size_t i = 0; i < _currentHints.size(); ++i)
    if (_currentHints[i].Ref() == hint) return Remove(i, Speed::Slow);
}

void UIHintManager::RemoveHint(const IHintProvider& target) {
  for (size_t i = 0; i < _currentHints.size(); ++i)
    if (_currentHints[i].Provider == &target) return Remove(i, Speed::Fast);
}

void UIHintManager::RemoveHint(const IHintProvider& target, UIHintRef hint) {
  for (size_t i = 0; i < _currentHints.size(); ++i)
    if (_currentHints[i].Provider == &target) {
      // If the provider has a newer bubble by now, a late request to remove the old one leaves it
      // alone.
      if (_currentHints[i].Ref() == hint) Remove(i, Speed::Slow);
      return;
    }
}

void UIHintManager::RemoveHint(UIHintType hintType) {
  for (size_t i = 0; i < _currentHints.size(); ++i)
    if (HoldsAll(_currentHints[i].Hint->GetHintType(), hintType)) return Remove(i, Speed::Fast);
}

void UIHintManager::RemoveAllHint() {
  while (!_currentHints.empty()) Remove(_currentHints.size() - 1, Speed::Fast);
}

int UIHintManager::Count(UIHintType hintType) const {
  int count = 0;
  for (const Entry& entry : _currentHints) count += HoldsAll(entry.Hint->GetHintType(), hintType) ? 1 : 0;
  return count;
}

void UIHintManager::Remove(size_t index, Speed speed) {
  // Copied before the erase, which would leave a reference dangling. The entry goes before the
  // fade starts, so lookups and counts no longer see a bubble on its way out.
  const Entry entry = _currentHints[index];
  _currentHints.erase(_currentHints.begin() + static_cast<std::ptrdiff_t>(index));
  UIHintPool* pool = &_hintPool;
  // Only this showing goes back: a bubble reissued before the fade ends is left alone.
  auto back = [pool, entry] {
    if (pool->TokenOf(*entry.Hint) == entry.Token) pool->Despawn(*entry.Hint);
  };
  if (speed == Speed::Slow)
    entry.Hint->FadeOut(back);
  else
    entry.Hint->FadeFastOut(back);
}

}  // namespace Game::UI
