/*
 * Replaces the state's hint with the tool box cost hint, placed at the upper hint position.
 */
#include "states/WorkerBuildingState/WorkerBuildingState.h"

#include "states/BaseState/ToolBoxHint.h"

namespace Game::Entities::Interactable::States {

void WorkerBuildingState::OnHintShown(UI::IUIHint& hint) {
  ShowToolBoxCostHint(BalanceSettings.get(), GetHintPosition(UI::EHintPositionType::Up), _services.ResourceManager, hint);
}

}  // namespace Game::Entities::Interactable::States
