#pragma once
#include <functional>
#include <unordered_map>
#include <vector>

#include "effects/Common/EffectRoutines.h"
#include "effects/FXChestItemManager/FXChestItem.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "kernel/FXChestItem/IFXChestItemManager.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/tween/Sequence.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
class IRandom;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::FX {

using FXChestItemPool = Helpers::CustomMemoryPool<FXChestItem, FXChestItemSpawn>;

// The rewards of an opened chest: one by one they pop out of the chest, fly to the window's reward
// slots and wobble there until the window takes them away with Reset. A second chest opened while
// the first still pours out runs beside it.
class FXChestItemManager final : public IFXChestItemManager, public DI::IDisposable {
 public:
  static constexpr size_t SlotCount = 3;

  struct Services {
    Managers::AsyncManager::AsyncManager& AsyncManager;
    FXChestItemPool& Pool;
    DI::SignalBus& SignalBus;
    UI::IUIIconLocator* IconLocator = nullptr;
    Tween::TweenSystem& Tweens;
    Engine::IRandom& Random;
    Engine::ILog& Log;
  };

  explicit FXChestItemManager(Services services);
  ~FXChestItemManager() override;

  // Fewer than three slots are refused with an error in the log: nothing is shown and `callback`
  // runs at once, so the window is not left waiting.
  void SpawnItem(Engine::Vec3 position, const std::vector<Managers::ChestManager::ChestSetItem>& chestItems,
                 const std::vector<Engine::Vec3>& slotPositions, std::function<void()> callback) override;
  void Reset() override;
  // Stops the chests still pouring out.
  void Dispose() override;

  // The items shown, in no order.
  std::vector<FXChestItem*> GetShown() const;
  FXChestItemPool& Pool() const { return _services.Pool; }

 private:
  Engine::Routine Pour(int key, Engine::Vec3 position, std::vector<Managers::ChestManager::ChestSetItem> chestItems,
                       std::vector<Engine::Vec3> slotPositions, std::function<void()> callback);
  void Show(Engine::Vec3 position, Engine::Vec3 slot, const Managers::ChestManager::ChestSetItem& item);
  void Wobble(FXChestItem& item);

  struct Shown {
    Engine::Handle<Engine::Component> Item;
    Tween::Sequence Sequence;
  };

  Services _services;
  std::unordered_map<const FXChestItem*, Shown> _fxChestItems;
  EffectRoutines _routines;
};

}  // namespace Game::FX
