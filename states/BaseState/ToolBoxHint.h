#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::Settings {
struct BalanceSettings;
}
namespace Game::Managers::ResourceManager {
class ResourceManager;
}
namespace Game::UI {
class IUIHint;
}

namespace Game::Entities::Interactable::States {

// The hint of a stage that asks for its cost and shows no yield: one tool box instead of the cost
// while the stock holds one. Nothing without a balance asset or a cost.
void ShowToolBoxCostHint(const Settings::BalanceSettings* balance, Engine::Vec3 position,
                         const Managers::ResourceManager::ResourceManager* stock, UI::IUIHint& hint);

}  // namespace Game::Entities::Interactable::States
