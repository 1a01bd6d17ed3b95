#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "effects/Common/EffectRoutines.h"
#include "effects/FXDroppableItemManager/FXDroppableItem.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "kernel/FXDroppableItem/IFXDroppableItemManager.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"
#include "platform/tween/TweenHandle.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Engine;
class IRandom;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::CameraManager {
class InterfaceCamera;
}
namespace Game::UI {
class ICoinDisplay;
class IUIBonusDisplay;
class IUIIconLocator;
}  // namespace Game::UI

namespace Game::FX {

using FXDroppableItemPool = Helpers::CustomMemoryPool<FXDroppableItem, FXDroppableItemSpawn>;

// Bonus icons flying to the level's bonus bar and coins flying to the menus' coin counter, over the
// windows, calling back once per landed icon. The targets are the displays that announced
// themselves last. A display that is destroyed with its scene, or that announces none in its place,
// is no target: then nothing flies and every callback runs at once, so nothing granted in them is
// lost. The flights freeze while the game is paused.
class FXDroppableItemManager final : public IFXDroppableItemManager, public DI::IDisposable {
 public:
  struct Services {
    Managers::AsyncManager::AsyncManager& AsyncManager;
    DI::SignalBus& SignalBus;
    FXDroppableItemPool& Pool;
    // Projects the bonus bar's points to the screen; none: they are used as they are.
    Managers::CameraManager::InterfaceCamera* InterfaceCamera = nullptr;
    UI::IUIIconLocator* IconLocator = nullptr;
    Engine::Engine& Engine;
    Tween::TweenSystem& Tweens;
    Engine::IRandom& Random;
  };

  explicit FXDroppableItemManager(Services services);
  ~FXDroppableItemManager() override;

  void DropBonus(Engine::Vec3 position, Managers::BonusManager::BonusType bonusType, int count,
                 std::function<void()> callback) override;
  void DropCoins(Engine::Vec3 position, int count, std::function<void()> callback,
                 std::function<void()> completeCallback) override;
  void OnBonusDisplayRegister(UI::IUIBonusDisplay* display);
  void OnCoinDisplayRegister(UI::ICoinDisplay* display);
  void OnGamePauseChanged(bool paused);
  // Stops every drop still under way and takes back the items in flight, without calling back.
  void Dispose() override;

  // The registered targets still there; none when absent or destroyed.
  UI::IUIBonusDisplay* GetBonusDisplay() const { return _bonusDisplay.Get(); }
  UI::ICoinDisplay* GetCoinDisplay() const { return _coinDisplay.Get(); }
  // The items in flight.
  std::vector<FXDroppableItem*> GetFlying() const;
  FXDroppableItemPool& Pool() const { return _services.Pool; }

 private:
  // A display as it announced itself: a scene component is followed through a handle, so that it
  // counts as absent once destroyed.
  template <typename T>
  struct Target {
    T* Display = nullptr;
    Engine::Handle<Engine::Component> Component;
    bool IsComponent = false;
    void Set(T* display);
    T* Get() const;
  };
  // An item's growth and its flight are two tweens rather than one sequence of both: a frame of many
  // coins steps them at a fraction of the cost.
  struct InFlight {
    Engine::Handle<Engine::Component> Item;
    Tween::TweenHandle Scale;
    Tween::TweenHandle Path;  // it lands when this ends
    void Pause() const;
    void Play() const;
    void Kill() const;
  };

  Engine::Routine Bonuses(int key, Engine::Vec3 position, Managers::BonusManager::BonusType bonusType, int count,
                          std::function<void()> callback);
  Engine::Routine Coins(int key, Engine::Vec3 position, int count, std::function<void()> callback,
                        std::function<void()> completeCallback);
  // The screen point of a world point of the level's HUD.
  Engine::Vec3 ToScreen(Engine::Vec3 world) const;
  // Enters the item's tweens; once it lands the item goes back and `landed` runs.
  void Track(FXDroppableItem& item, Tween::TweenHandle scale, Tween::TweenHandle path, std::function<void()> landed);
  void Return(const InFlight& flight);

  Services _services;
  std::vector<DI::Subscription> _subscriptions;
  Target<UI::IUIBonusDisplay> _bonusDisplay;
  Target<UI::ICoinDisplay> _coinDisplay;
  std::unordered_map<const FXDroppableItem*, InFlight> _dictionaryFXDroppableItem;
  EffectRoutines _routines;
};

}  // namespace Game::FX
