#pragma once
#include "platform/core/SceneData.h"

namespace Game::FX {
class IFXPlayer;
}
namespace Game::Entities::Interactable::Interfaces {
class IFXSettingsProvider;
}

namespace Game::Effects::Handlers {

// The burst over an object a bonus was applied to, played where the object plays its effects.
class FXBonusApplyHandler final {
 public:
  static constexpr float TimeoutSeconds = 2;

  FXBonusApplyHandler(Engine::Prefab fxBonusApply, FX::IFXPlayer& fxPlayer)
      : _fxBonusApply(std::move(fxBonusApply)), _fxPlayer(fxPlayer) {}

  void FXBonusApply(const Entities::Interactable::Interfaces::IFXSettingsProvider& provider);

 private:
  Engine::Prefab _fxBonusApply;
  FX::IFXPlayer& _fxPlayer;
};

}  // namespace Game::Effects::Handlers
