#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "effects/FXFloatingResourcesManager/FXFloatingResource.h"
#include "effects/Common/EffectRoutines.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "kernel/FXFloatingResourcesManager/IFXFloatingResourcesManager.h"
#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "platform/tween/TweenHandle.h"

namespace DI {
class SignalBus;
}
namespace Tween {
class TweenSystem;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}
namespace Game::Managers::TaskManager {
class Task;
}
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::FX {

class FXDropResourcesManager;
using FXFloatingResourcePool = Helpers::CustomMemoryPool<FXFloatingResource, FXFloatingResourceSpawn>;

// The "+n" labels that rise over an object's yield, and, for every new order, the "-n" labels of its
// cost at the order's marker with the cost's icons flying to it.
class FXFloatingResourcesManager final : public IFXFloatingResourcesManager,
                                         public DI::IInitializable,
                                         public DI::IDisposable {
 public:
  enum class ESign : int32_t { Plus = 0, Minus = 1 };
  struct Services {
    FXFloatingResourcePool& ResourcePool;
    FXFloatingResourcePool& ResourceNegativePool;
    Managers::AsyncManager::AsyncManager& AsyncManager;
    DI::SignalBus& SignalBus;
    FX::FXDropResourcesManager& DropResources;
    Managers::LevelSettingsManager::LevelSettingsManager* LevelSettingsManager = nullptr;
    Tween::TweenSystem& Tweens;
    UI::IUIIconLocator* IconLocator = nullptr;
  };

  explicit FXFloatingResourcesManager(Services services);
  ~FXFloatingResourcesManager() override;

  void DropResources(const std::vector<Entities::ResourceStack>& resources, Engine::Vec3 at, bool negative) override;
  void Initialize() override;
  // Stops every routine it started and takes back the labels still rising.
  void Dispose() override;

  // The labels rising now.
  std::vector<FXFloatingResource*> GetShown() const;
  // The latest labels asked for (at most KeptCount), in order.
  static constexpr size_t KeptCount = 256;
  struct Label {
    std::vector<Entities::ResourceStack> Resources;
    Engine::Vec3 At;
    bool Negative = false;
  };
  const std::vector<Label>& Labels() const { return _requests; }

 private:
  struct Rising {
    FXFloatingResourcePool* Pool = nullptr;
    Engine::Handle<Engine::Component> Item;
    Tween::TweenHandle Rise;
  };
  void OnTaskCreated(const std::shared_ptr<Managers::TaskManager::Task>& task);
  Engine::Routine Show(int key, std::vector<Entities::ResourceStack> stacks, Engine::Vec3 position, ESign sign);
  void Return(const Rising& label);

  Services _services;
  DI::Subscription _taskCreated;
  std::unordered_map<const FXFloatingResource*, Rising> _labels;
  std::vector<Label> _requests;
  EffectRoutines _routines;
};

// Where an order's feedback shows: the target's task marker, else its object.
Engine::Vec3 OrderPosition(const Managers::TaskManager::Task& task);

}  // namespace Game::FX
