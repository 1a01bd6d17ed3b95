#pragma once
#include "rules/TotemManager/ETotemType.h"
#include "states/BaseState/BaseState.h"

namespace Game::Entities::Interactable::States {

// A totem: entering the state grants every worker, now and later in the level, FloatParam0 more of
// its kind (walking speed, or work rate and the interaction bars).
class TotemState : public BaseState {
 public:
  Managers::TotemManager::ETotemType TotemType = Managers::TotemManager::ETotemType::Speed;

  void Enter() override;
  virtual void ApplyTotem(Managers::TotemManager::ETotemType totemType);
};

}  // namespace Game::Entities::Interactable::States
