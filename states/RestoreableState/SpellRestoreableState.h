#pragma once
#include <memory>
#include <string>

#include "kernel/GameManager/EGameDifficulty.h"
#include "states/RestoreableState/RestoreableState.h"

namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Entities::Interactable::States {

// A restorable whose use gives spell points (the first SpellPoint stack of its yield). Boosters and
// spells leave it alone.
class SpellRestoreableState : public RestoreableState {
 public:
  using RestoreableState::RestoreableState;
  void OnInteractionFinished(int multiplier) override;
  void AppliedBooster(Managers::BoosterManager::BoosterType,
                      const std::vector<Managers::BoosterManager::BoosterArgument>&) override {}
};

// A restorable whose use gives level time (the first Time stack of its yield), or, on the easiest
// difficulty, the spell points of its easy asset, which then serves as its balance asset.
class TimeRestoreableState : public RestoreableState {
 public:
  using RestoreableState::RestoreableState;

  // Authored: the balance asset of the easiest difficulty, by name.
  std::string EasyDifficultBalanceSettingsName;

  // Takes the save manager and the easy asset; a state without its easy asset refuses its object
  // (the error names it; it is not built and the level goes on).
  void Construct(DI::Resolver& resolver) override;
  using RestoreableState::Construct;
  void SetDifficulty(Managers::GameManager::EGameDifficulty difficulty) { _gameDifficulty = difficulty; }
  void SetEasyDifficultBalanceSettings(std::shared_ptr<const Settings::BalanceSettings> settings) {
    _easyDifficultBalanceSettings = std::move(settings);
  }
  void Enter() override;
  void OnInteractionFinished(int multiplier) override;
  void AppliedBooster(Managers::BoosterManager::BoosterType,
                      const std::vector<Managers::BoosterManager::BoosterArgument>&) override {}

 private:
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  std::shared_ptr<const Settings::BalanceSettings> _easyDifficultBalanceSettings;
  Managers::GameManager::EGameDifficulty _gameDifficulty = Managers::GameManager::EGameDifficulty::Challenge;
};

}  // namespace Game::Entities::Interactable::States
