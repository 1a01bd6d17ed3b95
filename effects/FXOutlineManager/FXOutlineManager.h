#pragma once
#include <unordered_map>

#include "effects/FXOutlineManager/FXOutline.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "kernel/FXOutline/IFXOutlineManager.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::FX {

using FXOutlinePool = Helpers::CustomMemoryPool<FXOutline, OutlineLook>;

// The objects' outlines: per object one pooled outline sprite at its outline position, in the look
// it was last shown with. The level's end (GameOver or Victory) gives every outline back, and from
// then on Show does nothing. Without an outline template the looks are kept and nothing is drawn.
class FXOutlineManager final : public Effects::IFXOutlineManager, public DI::IDisposable {
 public:
  struct Outline {
    Effects::EOutlineType Type = Effects::EOutlineType::Green;
    Effects::EOutlineThickness Thickness = Effects::EOutlineThickness::Fat;
    float Size = 1;
    Engine::Vec3 Position;
    // The sprite drawn for it; none without a template.
    Engine::Handle<Engine::Component> Item;
  };

  // Hears the game state on `signalBus` when it has one that declares it; `pool` and `iconLocator`
  // may be none.
  FXOutlineManager(DI::SignalBus* signalBus, FXOutlinePool* pool = nullptr, UI::IUIIconLocator* iconLocator = nullptr);
  ~FXOutlineManager() override;

  void Show(Effects::IOutlineProvider& provider, Effects::EOutlineType type) override;
  void Hide(Effects::IOutlineProvider& provider) override;
  void Dispose() override;

  // The provider's outline as shown now; null when it has none.
  const Outline* Find(const Effects::IOutlineProvider& provider) const;
  // The sprite of the provider's outline; none when it has none or nothing is drawn.
  FXOutline* FindSprite(const Effects::IOutlineProvider& provider) const;
  int ShownCount() const { return static_cast<int>(_outlines.size()); }
  // The level has ended: nothing is shown any more.
  bool IsUnspawned() const { return _unspawned; }
  // Calls that showed or updated an outline, and calls that removed one, since the level began.
  int ShowCalls() const { return _showCalls; }
  int HideCalls() const { return _hideCalls; }

 private:
  void Return(const Outline& outline);
  void OnGameStateChanged();

  FXOutlinePool* _outlinePool;
  UI::IUIIconLocator* _iconLocator;
  std::unordered_map<const Effects::IOutlineProvider*, Outline> _outlines;
  DI::Subscription _gameStateChanged;
  bool _unspawned = false;
  int _showCalls = 0;
  int _hideCalls = 0;
};

}  // namespace Game::FX
