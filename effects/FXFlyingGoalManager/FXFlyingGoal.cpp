/*
 * Places a pooled goal icon at its start point and requests its sprite by name, wiring its image
 * and locator on first use only.
 */
#include "effects/FXFlyingGoalManager/FXFlyingGoal.h"

#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace Game::FX {

void FXFlyingGoal::Construct(UI::IUIIconLocator* uiIconLocator, ::UI::Image* image) {
  ConstructIcon(uiIconLocator, image);
}

void FXFlyingGoal::OnSpawn(const FXFlyingGoalSpawn& spawn) {
  if (!IsConstructed()) Construct(spawn.IconLocator, GetGameObject().GetInChildren<::UI::Image>(true));
  Spawned(spawn.Position, spawn.GoalIcon);
}

void FXFlyingGoal::Spawned(Engine::Vec3 position, const std::string& goalIcon) {
  SpawnAt(position);
  // An icon named "tree" asks for "tree_flying". The lambda refers to goalIcon, so it relies on
  // being run before Spawned returns.
  if (UI::IUIIconLocator* locator = IconLocator())
    ShowSprite([locator, &goalIcon](SpriteCallback show) { locator->GetGoalIconAsync(goalIcon + "_flying", show); });
}

void FXFlyingGoal::Despawned() { GetGameObject().SetActive(false); }

}  // namespace Game::FX
