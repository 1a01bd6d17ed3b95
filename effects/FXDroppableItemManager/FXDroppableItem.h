#pragma once
#include <any>
#include <string>

#include "effects/Common/CanvasIcon.h"
#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "kernel/BonusManager/BonusType.h"
#include "platform/core/Math.h"
#include "platform/core/SceneData.h"

namespace Game::UI {
class IUIIconLocator;
}

namespace Game::FX {

struct FXDroppableItemSpawn {
  Engine::Vec3 Position;
  // "bonus" with a BonusType as the argument, or "coin" with none.
  std::string Kind;
  std::any Argument;
  // Handed over by the manager: the pool makes its items without injection.
  UI::IUIIconLocator* IconLocator = nullptr;
};

// One pooled bonus icon or coin of the global canvas, flying over the windows to its counter.
class FXDroppableItem final : public CanvasIcon, public Helpers::ICustomPrefabPoolable<FXDroppableItemSpawn> {
 public:
  static constexpr const char* BonusKind = "bonus";
  static constexpr const char* CoinKind = "coin";

  void Construct(UI::IUIIconLocator* uiIconLocator, ::UI::Image* image);
  // A bonus icon.
  void Spawned(Engine::Vec3 position, Managers::BonusManager::BonusType type);
  // A coin.
  void Spawned(Engine::Vec3 position);
  void Despawned();

  Engine::Prefab GetPrefab() const override { return {}; }
  // Any other kind leaves the item as the pool hands it out.
  void OnSpawn(const FXDroppableItemSpawn& spawn) override;
  void OnDespawn() override { Despawned(); }

 private:
  void Show(Engine::Vec3 position, const std::string& sprite);
};

}  // namespace Game::FX
