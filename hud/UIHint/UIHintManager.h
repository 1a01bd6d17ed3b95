#pragma once
#include <cstdint>
#include <vector>

#include "hud/Pools/HudItemPool.h"
#include "hud/UIHint/UIHint.h"
#include "kernel/UIHint/IUIHintManager.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::UI {

using UIHintPool = HudItemPool<UIHint, IHintProvider*, UIHintType>;

// The bubbles on screen, at most one per provider. A bubble leaves the record when its fade-out
// starts and goes back to the pool when the fade completes; every bubble goes when the level is won
// or lost or a tutorial overlay opens.
class UIHintManager final : public IUIHintManager, public DI::IInitializable, public DI::IDisposable {
 public:
  UIHintManager(UIHintPool& hintPool, DI::SignalBus& signalBus) : _hintPool(hintPool), _signalBus(signalBus) {}

  void Initialize() override;
  void Dispose() override;

  UIHintRef GetHint(IHintProvider& target, UIHintType hintType) override;
  UIHintRef GetActiveHint(const IHintProvider& target) const override;
  void RemoveHint(UIHintRef hint) override;
  void RemoveHint(const IHintProvider& target) override;
  void RemoveHint(const IHintProvider& target, UIHintRef hint) override;
  void RemoveHint(UIHintType hintType) override;
  void RemoveAllHint() override;

  // How many bubbles are recorded whose type holds every flag of `hintType`.
  int Count(UIHintType hintType) const;
  // The bubble a reference names, while that showing is recorded; none otherwise.
  UIHint* Find(UIHintRef hint) const;

 private:
  struct Entry {
    const IHintProvider* Provider = nullptr;
    UIHint* Hint = nullptr;
    uint64_t Token = 0;
    UIHintRef Ref() const { return {Hint, Token}; }
  };
  enum class Speed { Slow, Fast };
  // Takes the entry out now and returns its bubble to the pool when the fade completes.
  void Remove(size_t index, Speed speed);

  UIHintPool& _hintPool;
  DI::SignalBus& _signalBus;
  // In the order shown.
  std::vector<Entry> _currentHints;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
