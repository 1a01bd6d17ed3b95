/*
 * Fills a requirement hint with a single row, either the stage's cost or one tool box that stands
 * in for it.
 */
#include "states/BaseState/ToolBoxHint.h"

#include "kernel/Settings/BalanceSettings.h"
#include "kernel/UIHint/IUIHint.h"
#include "kernel/UIHint/UIRowDefinition.h"
#include "rules/ResourceManager/ResourceManager.h"

namespace Game::Entities::Interactable::States {

void ShowToolBoxCostHint(const Settings::BalanceSettings* balance, Engine::Vec3 position,
                         const Managers::ResourceManager::ResourceManager* stock, UI::IUIHint& hint) {
  // Returns before the hint is touched, so a stage without a cost leaves it unchanged.
  if (!balance || balance->Cost.empty()) return;
  UI::UIRowDefinitionNegative row;
  // The tool box replaces the whole cost, however many stacks that has.
  if (stock && stock->HasResource(Enums::EResourceType::ToolBox, 1))
    row.Resources = {ResourceStack{1, Enums::EResourceType::ToolBox, Enums::EResourceEffectType::ToolBox}};
  else
    row.Resources = balance->Cost;
  hint.SetType(UI::UIHintType::Require);
  hint.SetPosition(position);
  hint.AddRow(row);
  hint.FitToScreen();
}

}  // namespace Game::Entities::Interactable::States
