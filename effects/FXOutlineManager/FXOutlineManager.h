#pragma once
#include <unordered_map>

#include "kernel/FXOutline/IFXOutlineManager.h"
#include "platform/core/Math.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}

namespace Game::FX {

// The objects' outlines as the level shows them, kept as records (no outline sprite is drawn yet):
// per provider the look it was last shown with. The level's end (GameOver or Victory) removes every
// outline, and from then on Show does nothing.
class FXOutlineManager final : public Effects::IFXOutlineManager, public DI::IDisposable {
 public:
  struct Outline {
    Effects::EOutlineType Type = Effects::EOutlineType::Green;
    Effects::EOutlineThickness Thickness = Effects::EOutlineThickness::Fat;
    float Size = 1;
    Engine::Vec3 Position;
  };

  // Hears the game state on `signalBus` when it has one that declares it.
  explicit FXOutlineManager(DI::SignalBus* signalBus);
  ~FXOutlineManager() override;

  void Show(Effects::IOutlineProvider& provider, Effects::EOutlineType type) override;
  void Hide(Effects::IOutlineProvider& provider) override;
  void Dispose() override;

  // The provider's outline as shown now; null when it has none.
  const Outline* Find(const Effects::IOutlineProvider& provider) const;
  int ShownCount() const { return static_cast<int>(_outlines.size()); }
  // The level has ended: nothing is shown any more.
  bool IsUnspawned() const { return _unspawned; }
  // Calls that showed or updated an outline, and calls that removed one, since the level began.
  int ShowCalls() const { return _showCalls; }
  int HideCalls() const { return _hideCalls; }

 private:
  std::unordered_map<const Effects::IOutlineProvider*, Outline> _outlines;
  DI::Subscription _gameStateChanged;
  bool _unspawned = false;
  int _showCalls = 0;
  int _hideCalls = 0;
};

}  // namespace Game::FX
