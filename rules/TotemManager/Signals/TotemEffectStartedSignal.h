#pragma once
#include "rules/TotemManager/ETotemType.h"

namespace Game::Managers::TotemManager::Signals {

// A totem's effect started: `Value` is added to the level's factor of its type.
struct TotemEffectStartedSignal {
  ETotemType TotemType = ETotemType::Speed;
  float Value = 0;
};

}  // namespace Game::Managers::TotemManager::Signals
