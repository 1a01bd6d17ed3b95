#include "states/TapableState/TapableState.h"

namespace Game::Entities::Interactable::States {

void TapableState::OnInteractionFinished(int) {
  // The worked-on mark still ends, or the hammer would never take the object again.
  _isInteractaion = false;
  PlayClip(AudioSettings.Finish);
}

void TapableState::Jump() { PlayClip(AudioSettings.Interaction); }

}  // namespace Game::Entities::Interactable::States
