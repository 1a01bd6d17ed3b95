/*
 * Plays one configured effect at the position the provider gives at the moment of the call, with a
 * timeout of 2 seconds.
 */
#include "effects/Handlers/FXBonusApplyHandler.h"

#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "kernel/Interactable/IFXSettingsProvider.h"

namespace Game::Effects::Handlers {

void FXBonusApplyHandler::FXBonusApply(const Entities::Interactable::Interfaces::IFXSettingsProvider& provider) {
  _fxPlayer.Play(_fxBonusApply, FX::VectorPositionProvider(provider.GetFXPosition()), TimeoutSeconds);
}

}  // namespace Game::Effects::Handlers
