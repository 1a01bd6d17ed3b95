#pragma once
#include <string>

#include "effects/Common/CanvasIcon.h"
#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "kernel/Chest/ChestSetItem.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneData.h"

namespace UI {
class Text;
}
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::FX {

struct FXChestItemSpawn {
  Engine::Vec3 Position;
  std::string IconName;
  int Count = 1;
  // Handed over by the manager: the pool makes its items without injection.
  UI::IUIIconLocator* IconLocator = nullptr;
};

// One pooled reward of an opened chest on the global canvas: its icon and, for more than one, its
// count ("+3").
class FXChestItem final : public CanvasIcon, public Helpers::ICustomPrefabPoolable<FXChestItemSpawn> {
 public:
  // The market icon of an item type; coins and anything unknown show the gem.
  static std::string IconName(Managers::ChestManager::ChestSetItemType type);
  // Nothing for a single item, else "+n".
  static std::string CountText(int count);

  void Construct(UI::IUIIconLocator* uiIconLocator);
  void Spawned(Engine::Vec3 position, const std::string& type, int count);
  void Despawned();

  ::UI::Text* GetCount() const;

  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn(const FXChestItemSpawn& spawn) override;
  void OnDespawn() override { Despawned(); }

 private:
  Engine::Handle<Engine::Component> _count;
};

}  // namespace Game::FX
