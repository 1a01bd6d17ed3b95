/*
 * Maps a cabinet sprite's authored fields onto its component, with the state written as the text
 * "Old" or "New" rather than as a number.
 */
#include "rules/CabinetManager/CabinetComponent.h"

#include "platform/core/FieldTable.h"

namespace Game::Managers::Cabinet {

const Engine::FieldTable<CabinetComponent>& CabinetComponent::Fields() {
  static const Engine::FieldTable<CabinetComponent> table{
      {"ComponentState", &CabinetComponent::ComponentState, {{"Old", ECabinetComponent::Old}, {"New", ECabinetComponent::New}}},
      {"HintPosition", &CabinetComponent::HintPosition}};
  return table;
}

}  // namespace Game::Managers::Cabinet
