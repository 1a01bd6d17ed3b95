#pragma once
#include "states/BaseState/BaseState.h"

namespace Game::Entities::Interactable::States {

// A stage of a worker's house: its hint asks for one tool box instead of the cost while the stock
// holds one, and shows no yield.
class WorkerBuildingState : public BaseState {
 public:
  void OnHintShown(UI::IUIHint& hint) override;
};

}  // namespace Game::Entities::Interactable::States
