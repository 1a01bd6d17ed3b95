#pragma once
#include <functional>

namespace Game::Managers::BonusManager {
class IHammerBonusProvider;
}

namespace Game::FX {

// The hammer icon over each object the armed hammer can strike, and its swing onto the object the
// player picks. At most one icon per object, the object being the key.
class IFXHammerManager {
 public:
  virtual ~IFXHammerManager() = default;
  // Shows the hammer over the object (at its hammer icon position) unless it already has one.
  virtual void Show(Managers::BonusManager::IHammerBonusProvider& provider) = 0;
  // Puts the object's hammer away when it has one.
  virtual void Hide(Managers::BonusManager::IHammerBonusProvider& provider) = 0;
  // Swings the object's shown hammer onto it, hides it, then calls `onEnd`. Without a shown hammer
  // nothing happens and `onEnd` is never called.
  virtual void Apply(Managers::BonusManager::IHammerBonusProvider& provider, std::function<void()> onEnd) = 0;
};

}  // namespace Game::FX
