#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "effects/FXDropResourcesManager/FXDroppableResource.h"
#include "effects/Common/EffectRoutines.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "kernel/FXDropResourcesManager/IFXDropResourcesManager.h"
#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Lazy.h"
#include "platform/di/Subscription.h"
#include "platform/tween/TweenHandle.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class IRandom;
}
namespace Tween {
class TweenSystem;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::AudioManager {
class AudioManager;
class IAudioLoader;
}  // namespace Game::Managers::AudioManager
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}
namespace Game::UI {
class IUIIconLocator;
class IUIResourceDisplay;
}  // namespace Game::UI
namespace Game::UI::Windows {
class IOpenedWindows;
}

namespace Game::FX {

using FXDroppableResourcePool = Helpers::CustomMemoryPool<FXDroppableResource, FXDroppableResourceSpawn>;

// Resource icons flying between the objects and the counters of the resource display: a yield flies
// to the counters, a cost flies from them to the order. The flights pause with the game, unless the
// tutorial window shows.
class FXDropResourcesManager final : public IFXDropResourcesManager, public DI::IDisposable {
 public:
  struct Services {
    FXDroppableResourcePool& Pool;
    Managers::AsyncManager::AsyncManager& AsyncManager;
    // Asked on first use: the display is made with the HUD's canvas, after this manager.
    DI::Lazy<UI::IUIResourceDisplay> ResourceDisplay;
    Managers::AudioManager::AudioManager* AudioManager = nullptr;
    Managers::AudioManager::IAudioLoader* AudioLoader = nullptr;
    UI::IUIIconLocator* IconLocator = nullptr;
    DI::SignalBus& SignalBus;
    UI::Windows::IOpenedWindows* OpenedWindows = nullptr;
    Managers::LevelSettingsManager::LevelSettingsManager* LevelSettingsManager = nullptr;
    Tween::TweenSystem& Tweens;
    Engine::IRandom& Random;
  };

  explicit FXDropResourcesManager(Services services);
  ~FXDropResourcesManager() override;

  // `golden`: the icons of additional resources.
  void DropResources(const std::vector<Entities::ResourceStack>& resources, Engine::Vec3 from, bool golden) override;
  // Icons from the counters to an order's position.
  void SpendResources(Engine::Vec3 position, const std::vector<Entities::ResourceStack>& resources);
  void OnGamePauseChanged(bool paused);
  // Stops every routine it started and takes back the icons still flying.
  void Dispose() override;

  // The icons in flight.
  std::vector<FXDroppableResource*> GetFlying() const;
  // The latest drops asked for (at most KeptCount), in order: what the level's objects yielded.
  static constexpr size_t KeptCount = 256;
  struct Flight {
    std::vector<Entities::ResourceStack> Resources;
    Engine::Vec3 From;
    bool Golden = false;
  };
  const std::vector<Flight>& Flights() const { return _flights; }
  FXDroppableResourcePool& Pool() const { return _services.Pool; }

 private:
  struct StackSound;
  Engine::Routine Drop(int key, std::vector<Entities::ResourceStack> resources, Engine::Vec3 from, bool golden);
  Engine::Routine Spend(int key, std::vector<Entities::ResourceStack> resources, Engine::Vec3 to);
  std::shared_ptr<StackSound> LoadSound(Entities::Enums::EResourceType type);
  void Fly(FXDroppableResource& icon, Engine::Vec3 control, Engine::Vec3 target, float angle,
           std::shared_ptr<StackSound> sound);

  Services _services;
  DI::Subscription _gamePauseChanged;
  // An icon's move and turn run as one tween, its sound as a delayed call of its own rather than one
  // sequence of all three: a frame of many icons steps them at a fraction of the cost.
  struct InFlight {
    Engine::Handle<Engine::Component> Icon;
    Tween::TweenHandle Path;  // the move and the turn
    Tween::TweenHandle Sound;
    void Pause() const;
    void Play() const;
    void Kill() const;
  };
  // Hands the icon back to its pool unless its object is gone.
  void Return(const InFlight& flight);

  std::unordered_map<const FXDroppableResource*, InFlight> _dictionaryFXDroppableResource;
  std::vector<Flight> _flights;
  EffectRoutines _routines;
};

}  // namespace Game::FX
