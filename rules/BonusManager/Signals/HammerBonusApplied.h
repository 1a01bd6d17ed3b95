#pragma once

namespace Game::Managers::BonusManager {
class IHammerBonusProvider;
}

namespace Game::Managers::BonusManager::Signals {

// The hammer finished on that object.
struct HammerBonusApplied {
  IHammerBonusProvider* Target = nullptr;
};

}  // namespace Game::Managers::BonusManager::Signals
