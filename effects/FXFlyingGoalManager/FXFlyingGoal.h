#pragma once
#include <string>

#include "effects/Common/CanvasIcon.h"
#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "platform/core/Math.h"
#include "platform/core/SceneData.h"

namespace Game::UI {
class IUIIconLocator;
}

namespace Game::FX {

struct FXFlyingGoalSpawn {
  Engine::Vec3 Position;
  // The goal's icon name; the sprite shown is its flying variant.
  std::string GoalIcon;
  // Handed over by the manager: the pool makes its icons without injection.
  UI::IUIIconLocator* IconLocator = nullptr;
};

// One pooled goal icon of the game canvas, flying from an object to the goal strip.
class FXFlyingGoal final : public CanvasIcon, public Helpers::ICustomPrefabPoolable<FXFlyingGoalSpawn> {
 public:
  void Construct(UI::IUIIconLocator* uiIconLocator, ::UI::Image* image);
  void Spawned(Engine::Vec3 position, const std::string& goalIcon);
  void Despawned();

  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn(const FXFlyingGoalSpawn& spawn) override;
  void OnDespawn() override { Despawned(); }

 private:};

}  // namespace Game::FX
